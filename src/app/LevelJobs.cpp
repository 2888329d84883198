/*
 * Plays each autoplay level in a child process running this same executable, then merges what the
 * children left behind. Each child has its own folder inside one scratch folder, for its prefs,
 * trace, analytics and captured output, so these do not collide when several run at once. The
 * parent starts the children in level order, keeps at most the requested number running, and reads
 * their files only after all have ended. The merged output therefore does not depend on which
 * child finished first.
 */
#include "LevelJobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "ScratchFolder.h"
#include "engine/io/XdgPaths.h"

// posix_spawn wants the environment passed in, and POSIX leaves the declaration of environ to the
// program.
extern char** environ;

namespace mf {

namespace fs = std::filesystem;

namespace {

// How many values each option of the command line takes.
size_t valuesOf(const std::string& option) {
    if (option == "--screenshot") return 2;
    for (const char* one : {"--prefs", "--analytics", "--trace", "--script", "--level", "--crocodile",
                            "--max-seconds", "--frame-dt", "--log-level", "--levels", "--window", "--jobs"}) {
        if (option == one) return 1;
    }
    return 0;
}

// Every option with its values but those the children get in a form of their own.
std::vector<std::string> passedOn(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < arguments.size();) {
        const std::string& option = arguments[i];
        // One past the option's last value; the min keeps the slice inside the vector when values
        // are lacking. For `--jobs 4 --offline`, i goes from 0 to 2 and only --offline is kept.
        size_t end = std::min(arguments.size(), i + 1 + valuesOf(option));
        // Dropped together with their values: --jobs so that a child is not told to split the work
        // again, the others because runLevelJobs gives each child its own.
        bool replaced = option == "--jobs" || option == "--levels" || option == "--level" ||
                        option == "--prefs" || option == "--trace" || option == "--analytics";
        if (!replaced)
            kept.insert(kept.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return kept;
}

// One level's run. status is the raw word from waitpid, to be read with the W macros, and has a
// meaning only when started is true.
struct Level {
    int number = 0;
    fs::path folder;
    pid_t child = -1;
    int status = -1;
    bool started = false;

    fs::path prefs() const { return folder / "prefs.json"; }
    fs::path trace() const { return folder / "trace.txt"; }
    fs::path analytics() const { return folder / "analytics.jsonl"; }
    fs::path out() const { return folder / "stdout.txt"; }
    fs::path err() const { return folder / "stderr.txt"; }
};

// Gives an empty text when the file cannot be opened, so a child that left no such file adds
// nothing to the merged output.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the child's id, or -1 when it could not be started. The redirections take effect in the
// child only, and the caller has to wait for it.
pid_t spawn(const std::vector<std::string>& arguments, const Level& level) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, level.out().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, level.err().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // argv points into the argument strings, which stay alive through the call; the list must end
    // in a null pointer.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // /proc/self/exe is the running binary itself, so neither PATH nor the working directory
    // matters.
    int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

}  // namespace

int runLevelJobs(const CommandLine& line, const std::vector<std::string>& arguments) {
    if (!line.headless || !line.autoplay) throw UsageError("--jobs needs --headless and --autoplay");
    CommandLine::Range range = line.levels.value_or(CommandLine::Range{line.level.value_or(1), 25});
    bool traceToFile = line.trace && *line.trace != "-";
    // Also true without --analytics: the children then still write files, which are merged only if
    // analyticsTo is set.
    bool analyticsToFile = !line.analytics || *line.analytics != "-";
    // Without --prefs the bot's levels are not the player's: each starts from fresh prefs and
    // their events are kept only where --analytics says, as in a single autoplay run.
    std::optional<fs::path> analyticsTo;
    if (line.analytics && analyticsToFile)
        analyticsTo = fs::path(*line.analytics);
    else if (!line.analytics && line.prefs)
        analyticsTo = XdgPaths().analyticsFile();

    std::ofstream trace;
    if (traceToFile) {
        // Opened before any level is played, so an unwritable path ends the run before the work
        // and not after it.
        trace.open(*line.trace, std::ios::trunc | std::ios::binary);
        if (!trace) throw UsageError("--trace: cannot write " + *line.trace);
    }

    // Optional so that it can be made inside the try and still live to the end of the function;
    // the children's files are read from it until then.
    std::optional<ScratchFolder> scratch;
    try {
        scratch.emplace();
    } catch (const std::runtime_error& error) {
        throw UsageError(std::string("--jobs: ") + error.what());
    }
    std::vector<Level> levels;
    for (int n = range.first; n <= range.last; ++n) {
        Level level;
        level.number = n;
        level.folder = scratch->path() / std::to_string(n);
        fs::create_directory(level.folder);
        std::error_code missing;
        if (line.prefs && fs::is_regular_file(*line.prefs, missing))
            fs::copy_file(*line.prefs, level.prefs());
        levels.push_back(level);
    }

    const std::vector<std::string> common = passedOn(arguments);
    // Points into levels, which must not grow from here on, or the pointers would dangle.
    std::map<pid_t, Level*> running;
    // Blocks until a child ends and stores its status. An id not in the map, such as the -1 of a
    // failed waitpid, is ignored, and the calling loop tries again.
    auto wait = [&] {
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        auto found = running.find(done);
        if (found == running.end()) return;
        found->second->status = status;
        running.erase(found);
    };
    for (Level& level : levels) {
        while (static_cast<int>(running.size()) >= *line.jobs) wait();
        std::vector<std::string> child{"mirefang"};
        child.insert(child.end(), common.begin(), common.end());
        std::string only = std::to_string(level.number);
        child.insert(child.end(), {"--levels", only + "-" + only, "--prefs", level.prefs().string()});
        if (line.trace) child.insert(child.end(), {"--trace", traceToFile ? level.trace().string() : "-"});
        child.insert(child.end(), {"--analytics", analyticsToFile ? level.analytics().string() : "-"});
        level.child = spawn(child, level);
        level.started = level.child > 0;
        // A child that failed to start stays out of the map, or the last loop would wait for it
        // for ever; it is counted as lost below.
        if (level.started) running.emplace(level.child, &level);
    }
    while (!running.empty()) wait();

    std::ofstream analytics;
    if (analyticsTo) {
        std::error_code ignored;
        if (analyticsTo->has_parent_path()) fs::create_directories(analyticsTo->parent_path(), ignored);
        analytics.open(*analyticsTo, std::ios::app | std::ios::binary);
    }
    int code = 0;
    for (const Level& level : levels) {
        std::string out = contents(level.out());
        std::cout << out;
        std::cerr << contents(level.err());
        if (traceToFile) trace << contents(level.trace());
        if (analytics.is_open()) analytics << contents(level.analytics());
        bool ended = level.started && WIFEXITED(level.status) && WEXITSTATUS(level.status) == 0;
        // Must match the autoplay's report to the letter. The space after the number keeps level 1
        // from matching a line about level 11.
        bool won =
            out.find("autoplay level " + std::to_string(level.number) + " complete ") != std::string::npos;
        if (!ended || !won) {
            std::cerr << "mirefang: level " << level.number << " was lost"
                      << (ended ? "" : " (its run did not end normally)") << '\n';
            code = 1;
        }
    }
    std::cout << std::flush;
    return code;
}

}  // namespace mf
