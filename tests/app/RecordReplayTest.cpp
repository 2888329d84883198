// A recorded run replays headless to the very same trace, from the prefs it started with.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "engine/io/TempFolder.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing recording shows up in the
// comparisons and not as an exception.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
struct Session {
    const char* name;
    std::vector<std::string> arguments;
    std::string script;  // empty: none
};

// The trace lines of a run's standard output (the autoplay's reports left out).
std::string traceLines(const std::string& out) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // A trace line is known by its leading digit, the first character of its time. The cast is
        // needed because isdigit is undefined for a negative char.
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) kept += line + "\n";
    }
    return kept;
}

// gtest prints the parameter through this operator, which keeps its messages to the short name.
std::ostream& operator<<(std::ostream& out, const Session& session) {
    return out << session.name;
}

class RecordedRun : public testing::TestWithParam<Session> {};

// Plays a session while recording it, replays the recording by itself, then compares the two
// traces and checks that the replay wrote to neither prefs file.
TEST_P(RecordedRun, ReplaysToTheSameTraceWithoutItsPrefsFile) {
    TempFolder home;
    const std::string prefs = R"({"coin_collect": 450, "Sound": 0})";
    { std::ofstream(home / "prefs.json") << prefs; }
    std::vector<std::string> played = {"--headless", "--offline", "--prefs",  (home / "prefs.json").string(),
                                       "--trace",    "-",         "--record", (home / "run.txt").string()};
    played.insert(played.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    if (!GetParam().script.empty()) {
        std::ofstream(home / "input.txt") << GetParam().script;
        played.insert(played.end(), {"--script", (home / "input.txt").string()});
    }
    const GameRun original = runGame(home.path(), played);
    ASSERT_EQ(original.exitCode, 0) << original.err;
    // Without a scene line in the first trace, two empty traces would compare equal and the test
    // would prove nothing.
    ASSERT_NE(original.out.find(" scene "), std::string::npos) << original.out;
    // Taken after the play, which may itself change the prefs; from here on the file has to stay
    // as it is.
    const std::string afterPlay = readText(home / "prefs.json");
    // Every kind of input the script gave is in the recording, traced or not.
    const std::string recorded = readText(home / "run.txt");
    // Each script line splits into time, verb and the rest: "2.5 crouch on" gives "2.5", "crouch"
    // and " on". Only the verb is looked for in the recording. A last line that ends right after
    // its verb, like "4.25 quit", needs its newline, or getline fails and the line goes unchecked.
    std::istringstream given(GetParam().script);
    for (std::string at, verb, rest; given >> at >> verb && std::getline(given, rest);)
        EXPECT_NE(recorded.find(" " + verb), std::string::npos) << verb << " missing from\n" << recorded;

    // The replay gets neither --prefs nor the session's own arguments such as --level or
    // --frame-dt, so whatever shapes the trace has to come from the recording.
    const GameRun replay = runGame(
        home.path(), {"--headless", "--offline", "--trace", "-", "--script", (home / "run.txt").string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(traceLines(replay.out), traceLines(original.out)) << readText(home / "run.txt");
    // runGame points XDG_DATA_HOME at this data folder, so prefs saved to the default place would
    // appear here.
    EXPECT_FALSE(fs::exists(home / "data" / "mirefang" / "prefs.json"))
        << "the player's own file is untouched";
    EXPECT_EQ(readText(home / "prefs.json"), afterPlay);
}

// The sessions differ in what the recording must carry: levelWithControls goes through stick,
// jump, crouch, click, camera and zoom, oddFrameLength uses a step that does not divide its 6 s
// evenly, and quitByScript ends at 4.25, long before its limit of 20.
INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordedRun,
    testing::Values(
        Session{"menu",
                {"--max-seconds", "12"},
                "1 click lvlStart\n2.5 click noSuchOperation\n3 click selectLevel 1\n6 focus lost\n"
                "6.5 focus gained\n"},
        Session{"levelWithControls",
                {"--level", "3", "--crocodile", "1", "--max-seconds", "8"},
                "0.5 click lvlStart\n1 stick 0.3 0.9\n2 jump\n2.5 crouch on\n3 crouch off\n4 stick -0.7 0.2\n"
                "4.5 camera 30 -5\n4.6 zoom 2\n5 click OnPauseClick\n6 click OnResumeClick\n"},
        Session{"oddFrameLength",
                {"--level", "2", "--frame-dt", "0.013", "--max-seconds", "6"},
                "0.5 click lvlStart\n1 stick 0 1\n"},
        Session{"autoplay", {"--autoplay", "--levels", "1-1", "--max-seconds", "40"}, ""},
        Session{"quitByScript", {"--max-seconds", "20"}, "1 click lvlStart\n4.25 quit\n"}),
    [](const testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

// A recording that is itself replayed records the same lines again: the frames it lists, the
// loads it switches where they switched.
TEST(RecordedRunAgain, RecordsTheSameScript) {
    TempFolder home;
    const std::vector<std::string> common = {"--headless", "--offline", "--prefs",
                                             (home / "prefs.json").string()};
    std::vector<std::string> first = common;
    writeText(home / "menu.txt", "1 click lvlStart\n3 click selectLevel 1\n");
    first.insert(first.end(), {"--script", (home / "menu.txt").string(), "--frame-dt", "0.021",
                               "--max-seconds", "9", "--record", (home / "one.txt").string()});
    ASSERT_EQ(runGame(home.path(), first).exitCode, 0);
    // The step of 0.021 and the end at 9 s are not passed again, so the second recording can only
    // match if the first one carries them.
    const GameRun again =
        runGame(home.path(), {"--headless", "--offline", "--script", (home / "one.txt").string(), "--record",
                              (home / "two.txt").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The comparison starts at each file's first newline. A file without one makes substr throw,
    // so two empty recordings fail the test.
    std::string one = readText(home / "one.txt"), two = readText(home / "two.txt");
    // Only the comment naming the file differs.
    EXPECT_EQ(one.substr(one.find('\n')), two.substr(two.find('\n')));
    // These two make sure the recording really holds frame and load lines, as equal files alone
    // would not show it.
    EXPECT_NE(one.find(" frame\n"), std::string::npos);
    EXPECT_NE(one.find(" loaded\n"), std::string::npos);
}

}  // namespace
}  // namespace mf
