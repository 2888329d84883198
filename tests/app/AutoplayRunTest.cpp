/*
 * Runs the game as a separate process through levels 1 to 25 and judges it by its exit code, its
 * output, and the prefs and trace files it leaves. The home folder is emptied first so that no
 * earlier run's files can count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameProcess.h"

namespace mf {
namespace {

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole game played by the built-in player from fresh prefs: every level won at the
// first try, 300 coins a level, and no swallowed failure anywhere in the shipped content.
TEST(Autoplay, WinsAllTwentyFiveLevelsAtTheFirstTryWithACleanTrace) {
    auto home = std::filesystem::temp_directory_path() / "mirefang-autoplay-run";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    auto prefs = home / "prefs.json";
    auto trace = home / "trace.txt";

    GameRun run = runGame(home, {"--headless", "--autoplay", "--levels", "1-25", "--prefs", prefs.string(),
                                 "--trace", trace.string(), "--offline"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::string> attempts;
    for (const std::string& line : run.outLines()) {
        if (line.rfind("autoplay ", 0) == 0) attempts.push_back(line);
    }
    // One line per level leaves no room for a retry, and it keeps the indexing below in range.
    ASSERT_EQ(attempts.size(), 25u) << run.out;
    for (int n = 1; n <= 25; ++n) {
        std::string expected = "autoplay level " + std::to_string(n) + " complete ";
        EXPECT_EQ(attempts[static_cast<size_t>(n - 1)].rfind(expected, 0), 0u)
            << attempts[static_cast<size_t>(n - 1)];
    }

    auto stored = nlohmann::json::parse(readFile(prefs));
    // 25 levels at 300 coins each; a missing key reads as 0 and fails.
    EXPECT_EQ(stored.value("coin_collect", 0), 7500);

    std::istringstream lines(readFile(trace));
    std::string line;
    int traced = 0;
    while (std::getline(lines, line)) {
        ++traced;
        EXPECT_EQ(line.find(" error "), std::string::npos) << line;
    }
    // An empty trace would pass the loop above unchecked.
    EXPECT_GT(traced, 0);
}

}  // namespace
}  // namespace mf
