/*
 * Writes a run's inputs to a text file as they happen, each line led by its app time. The
 * constructor puts down the starting state; after that, action stamps its lines with the time of
 * the latest frame call, so frame must come first. finish closes the script, at the latest from
 * the destructor.
 */
#include "Recording.h"

#include <cstdio>

#include "CommandLine.h"
#include "engine/core/ScriptNumber.h"
#include "engine/io/PrefFile.h"

namespace mf {

Recording::Recording(const std::filesystem::path& file, bool listFrames, const Start& start)
    : file_(file), out_(file, std::ios::trunc), listFrames_(listFrames) {
    if (!out_) throw UsageError("--record: cannot write " + file.string());
    out_ << "# mirefang recording: replay with --headless --script " << file.filename().string() << '\n';
    write("0 prefs " + PrefFile::serializeLine(start.prefs));
    if (start.level) write("0 level " + std::to_string(*start.level));
    if (start.crocodile) write("0 crocodile " + std::to_string(*start.crocodile));
}

Recording::~Recording() {
    finish();
}

void Recording::frame(double appSeconds) {
    frame_ = appSeconds;
    if (listFrames_) write(scriptNumber(appSeconds) + " frame");
}

void Recording::action(const std::string& line) {
    // Actions before the first frame get time 0.
    write(scriptNumber(frame_.value_or(0.0)) + " " + line);
}

void Recording::finish() {
    if (finished_) return;
    finished_ = true;
    write(scriptNumber(frame_.value_or(0.0)) + " end");
    out_.flush();
}

void Recording::write(const std::string& line) {
    out_ << line << '\n';
    // Setting finished_ also keeps the message to one and turns finish into a no-op.
    if (!out_ && !finished_) {
        // A full disk ends the recording, not the game.
        finished_ = true;
        std::fprintf(stderr, "mirefang: --record: cannot write %s\n", file_.c_str());
    }
}

}  // namespace mf
