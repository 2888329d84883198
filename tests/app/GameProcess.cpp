/*
 * Starts the game binary as a child process and hands back what it did as a GameRun. runGame
 * builds the argument and environment arrays, forks, points the child's standard streams at files
 * in the home folder and polls until the child ends or its time is up. The parent then reads both
 * files back into the result. Their names are fixed, so a second run in the same home overwrites
 * the first one's output, and runs sharing a home must follow one another.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/io/TempFolder.h"

namespace mf {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A run that hangs must fail its test, not the whole suite's time limit.
constexpr auto kLongestRun = std::chrono::seconds(120);

}  // namespace

std::vector<std::string> GameRun::outLines() const {
    return splitLines(out);
}

std::vector<std::string> GameRun::errLines() const {
    return splitLines(err);
}

GameRun runGame(const fs::path& home, const std::vector<std::string>& arguments,
                const std::vector<std::string>& settings) {
    const fs::path outFile = home / "stdout.txt";
    const fs::path errFile = home / "stderr.txt";
    std::vector<std::string> words = {MF_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, so that vector must not change from here to
    // execve, which also needs the null at the end.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {
        "HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_STATE_HOME=" + (home / "state").string(), "XDG_PICTURES_DIR=" + (home / "pictures").string(),
        "PATH=/usr/bin:/bin"};
    for (const auto& setting : settings) {
        // The name keeps its '=', so "HOME=/x" replaces "HOME=..." but leaves a longer name such
        // as "HOMEPAGE=..." alone.
        const std::string name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(environment, [&name](const std::string& old) { return old.rfind(name, 0) == 0; });
        environment.push_back(setting);
    }
    std::vector<char*> envp;
    for (auto& setting : environment) envp.push_back(setting.data());
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start the game");
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves without flushing stdio buffers copied from the parent, which would
        // otherwise be written twice.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    GameRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // This wait reaps the killed child. A death by signal is not an exit, so exitCode
            // stays -1.
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readText(outFile).value_or("");
    run.err = readText(errFile).value_or("");
    return run;
}

}  // namespace mf
