// Whole-game checks: the real binary, headless, with fresh files in a temporary home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "GameProcess.h"
#include "engine/io/TempFolder.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

struct TraceLine {
    double time;
    std::string rest;  // "<kind> <details>"
};

// Every stdout line of a `--trace -` run must be `<t> <kind> <details>` with t in seconds
// to three decimals, never going back.
std::vector<TraceLine> traceOf(const GameRun& run) {
    static const std::regex kLine(R"(^(\d+\.\d{3}) (\S.*)$)");
    std::vector<TraceLine> lines;
    for (const auto& text : run.outLines()) {
        std::smatch match;
        if (!std::regex_match(text, match, kLine)) {
            ADD_FAILURE() << "not a trace line: " << text;
            continue;
        }
        lines.push_back({std::stod(match[1]), match[2]});
        if (lines.size() > 1 && lines.back().time < lines[lines.size() - 2].time) {
            ADD_FAILURE() << "time goes back at: " << text;
        }
    }
    return lines;
}

// The events of a `--analytics -` run, each line checked for the time format.
std::vector<std::string> eventsOf(const std::vector<std::string>& lines) {
    static const std::regex kTime(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$)");
    std::vector<std::string> events;
    for (const auto& line : lines) {
        try {
            const auto parsed = nlohmann::json::parse(line);
            EXPECT_TRUE(std::regex_match(parsed.at("time").get<std::string>(), kTime)) << line;
            events.push_back(parsed.at("event").get<std::string>());
        } catch (const nlohmann::json::exception& error) {
            ADD_FAILURE() << "not an analytics line: " << line << " (" << error.what() << ")";
        }
    }
    return events;
}

TEST(GameLaunch, StartsAwakeAndReachesTheMenuAfterTheSplash) {
    TempFolder home;
    const GameRun run = runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(),
                                              "--trace", "-", "--max-seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    bool awake = false, running = false;
    std::vector<double> menuTimes;
    for (const auto& line : traceOf(run)) {
        awake = awake || line.rest == "screen-sleep never";
        running = running || line.rest == "timescale 1";
        if (line.rest == "scene MainMenu") menuTimes.push_back(line.time);
    }
    EXPECT_TRUE(awake) << run.out;
    EXPECT_TRUE(running) << run.out;
    ASSERT_EQ(menuTimes.size(), 1u) << run.out;
    EXPECT_GE(menuTimes[0], 3.5);
    EXPECT_LE(menuTimes[0], 3.6);
}

// The menu, a level and the autoplay all start the same way: the screen never sleeps, the
// volume is the stored sound setting's, and the game runs at full speed, before any scene.
TEST(GameLaunch, EveryWayInSetsTheAppUpAlike) {
    const std::vector<std::vector<std::string>> ways{{}, {"--level", "3"}, {"--autoplay", "--levels", "2-2"}};
    for (const auto& way : ways) {
        TempFolder home;
        const fs::path prefs = home / "prefs.json";
        writeText(prefs, R"({"Sound": 0})");
        std::vector<std::string> arguments{"--headless",    "--prefs", prefs.string(), "--trace", "-",
                                           "--max-seconds", "1"};
        arguments.insert(arguments.end(), way.begin(), way.end());
        const GameRun run = runGame(home.path(), arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> before;  // what the launch traces before its first scene opens
        for (const auto& line : traceOf(run)) {
            if (line.rest.rfind("scene ", 0) == 0 && line.rest != "scene Boot") break;
            before.push_back(line.rest);
        }
        const std::string name = way.empty() ? "the menu" : way[0];
        for (const char* setting : {"screen-sleep never", "volume 0", "timescale 1"}) {
            EXPECT_NE(std::find(before.begin(), before.end(), setting), before.end())
                << name << ": " << setting;
        }
    }
}

// A script line at T acts once app time has reached T, and what it changes is traced at T.
TEST(GameLaunch, ScriptLinesActAndAreTracedAtTheirTime) {
    TempFolder home;
    const fs::path script = home / "lines.txt";
    {
        std::ofstream out(script);
        out << "1 click noSuchOperation\n2.5 quit\n";
    }
    const GameRun run =
        runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(), "--script",
                              script.string(), "--trace", "-", "--max-seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> seen;
    for (const auto& line : traceOf(run)) {
        if (line.rest.rfind("error", 0) == 0 || line.rest == "quit") {
            std::ostringstream stamped;
            stamped.precision(3);
            stamped << std::fixed << line.time << ' ' << line.rest;
            seen.push_back(stamped.str());
        }
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1.000 error no shown button for noSuchOperation", "2.500 quit"}))
        << run.out;
}

// A press at T of an operation that waits D seconds acts at exactly T + D: the frame's
// clock has reached T before the press, whatever the frame's length.
TEST(GameLaunch, APressedDelayEndsExactlyItsLengthAfterThePress) {
    struct Case {
        std::string script;
        std::string frameSeconds;
        std::string expected;  // the first line of its kind, with its time
    };
    const std::vector<Case> table = {
        {"0.5 click lvlStart\n2 click OnPauseClick\n3 click OnRestartClick\n", "", "7.000 scene GamePlay"},
        {"0.5 click lvlStart\n2 click OnPauseClick\n3 click OnRestartClick\n", "0.04",
         "7.000 scene GamePlay"},
        // The countdown starts from the 248 s the level timer shows at the close.
        {"0.5 click OnSettingsClicked\n2 click closeSetting\n", "", "3.000 text LevelTimeTxt \"247\""},
    };
    for (const Case& c : table) {
        TempFolder home;
        const fs::path script = home / "presses.txt";
        std::ofstream(script) << c.script;
        std::vector<std::string> arguments = {"--headless",    "--prefs", (home / "prefs.json").string(),
                                              "--level",       "3",       "--script",
                                              script.string(), "--trace", "-",
                                              "--max-seconds", "8"};
        if (!c.frameSeconds.empty()) arguments.insert(arguments.end(), {"--frame-dt", c.frameSeconds});
        const GameRun run = runGame(home.path(), arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string kind = c.expected.substr(c.expected.find(' ') + 1);
        std::string seen;
        for (const auto& line : traceOf(run)) {
            if (line.time > 0.5 && line.rest == kind) {
                std::ostringstream stamped;
                stamped.precision(3);
                stamped << std::fixed << line.time << ' ' << line.rest;
                seen = stamped.str();
                break;
            }
        }
        EXPECT_EQ(seen, c.expected) << c.script << "frame " << c.frameSeconds;
    }
}

// Left alone, level 1 runs out of time: the bar's last stretch ticks once a second of game
// time until it is empty, then the failure sound plays as the dead crocodile shows.
TEST(GameLaunch, TheTimerWarnsWithTicksAndFailsWithASound) {
    TempFolder home;
    const GameRun run = runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(),
                                              "--level", "1", "--trace", "-", "--max-seconds", "100"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<double> ticks;
    double failAt = -1, deadAt = -2;
    for (const auto& line : traceOf(run)) {
        if (line.rest == "sound tick") ticks.push_back(line.time);
        if (line.rest == "sound fail" && failAt < 0) failAt = line.time;
        if (line.rest == "show DeadCroc0" && deadAt < 0) deadAt = line.time;
    }
    ASSERT_GE(ticks.size(), 4u) << run.out;
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.0, 0.02) << run.out;
    EXPECT_EQ(failAt, deadAt) << run.out;
    EXPECT_GT(failAt, ticks.back()) << run.out;
}

// Straight into a level: one start event for a real level, none for a number without one.
TEST(GameLaunch, LevelStartEventOnlyForRealLevels) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"1", {"LevelStart1"}},
        {"25", {"LevelStart25"}},
        {"0", {}},
        {"26", {}},
    };
    for (const auto& [level, expected] : table) {
        TempFolder home;
        const GameRun run =
            runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(), "--level", level,
                                  "--crocodile", "0", "--analytics", "-", "--max-seconds", "1"});
        EXPECT_EQ(run.exitCode, 0) << "level " << level << ": " << run.err;
        EXPECT_EQ(eventsOf(run.outLines()), expected) << "level " << level;
    }
}

// Without --prefs and --analytics the game keeps its files in the XDG folders.
TEST(GameLaunch, DefaultFilesGoToTheXdgFolders) {
    TempFolder home;
    const GameRun level = runGame(home.path(), {"--headless", "--level", "3", "--max-seconds", "1"});
    ASSERT_EQ(level.exitCode, 0) << level.err;
    const auto analytics = readText(home / "state/mirefang/analytics.jsonl");
    ASSERT_TRUE(analytics) << "no analytics file in $XDG_STATE_HOME/mirefang";
    std::vector<std::string> lines;
    std::istringstream in(*analytics);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(eventsOf(lines), std::vector<std::string>{"LevelStart3"});

    // The menu's set-up stores the sound default, so a first visit leaves a prefs file.
    const GameRun menu = runGame(home.path(), {"--headless", "--max-seconds", "4"});
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    const auto prefs = readText(home / "data/mirefang/prefs.json");
    ASSERT_TRUE(prefs) << "no prefs file in $XDG_DATA_HOME/mirefang";
    EXPECT_EQ(nlohmann::json::parse(*prefs).value("Sound", -1), 1) << *prefs;
}

// The bot's games are not the player's: an autoplay run without --prefs leaves the save and
// the event log as they were, wherever they are kept, and takes its own files with it.
TEST(GameLaunch, AutoplayWithoutPrefsLeavesThePlayersFilesAlone) {
    struct Case {
        const char* where;
        std::vector<std::string> settings;
        const char* save;  // the player's data and state folders under the home folder
        const char* state;
        std::vector<std::string> levels;
    };
    const std::vector<std::string> one = {"--levels", "1-1"};
    const Case cases[] = {
        {"XDG folders", {}, "data/mirefang", "state/mirefang", one},
        {"home folder",
         {"XDG_DATA_HOME=", "XDG_STATE_HOME="},
         ".local/share/mirefang",
         ".local/state/mirefang",
         one},
        {"levels in parallel", {}, "data/mirefang", "state/mirefang", {"--levels", "1-2", "--jobs", "2"}},
    };
    const std::string save = R"({"coin_collect": 400, "levelNumber": 3})";
    for (const Case& c : cases) {
        TempFolder home;
        fs::create_directories(home / c.save);
        writeText(home / c.save / "prefs.json", save);
        fs::create_directory(home / "tmp");
        std::vector<std::string> settings = c.settings;
        settings.push_back("TMPDIR=" + (home / "tmp").string());
        std::vector<std::string> arguments = {"--headless", "--autoplay", "--offline"};
        arguments.insert(arguments.end(), c.levels.begin(), c.levels.end());
        const GameRun run = runGame(home.path(), arguments, settings);
        ASSERT_EQ(run.exitCode, 0) << c.where << ": " << run.err;
        EXPECT_NE(run.out.find("autoplay level 1 complete"), std::string::npos) << c.where << ": " << run.out;
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(home / c.save))
            kept.push_back(entry.path().filename());
        EXPECT_EQ(kept, std::vector<std::string>{"prefs.json"}) << c.where;
        EXPECT_EQ(readText(home / c.save / "prefs.json"), save) << c.where;
        EXPECT_FALSE(fs::exists(home / c.state)) << c.where << ": no events in the player's log";
        EXPECT_TRUE(fs::is_empty(home / "tmp")) << c.where << ": the scratch folder is gone at exit";
    }
}

TEST(GameLaunch, CorruptPrefsWarnOnceAndTheGameRunsOn) {
    TempFolder home;
    const fs::path prefs = home / "prefs.json";
    writeText(prefs, R"({"coin_collect": 400, "Sound": )");
    const GameRun run =
        runGame(home.path(), {"--headless", "--prefs", prefs.string(), "--trace", "-", "--max-seconds", "4"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto warnings = run.errLines();
    ASSERT_EQ(warnings.size(), 1u) << run.err;
    EXPECT_NE(warnings[0].find(prefs.string()), std::string::npos) << warnings[0];
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(home.path())) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            keptAside = readText(entry.path()) == R"({"coin_collect": 400, "Sound": )";
        }
    }
    EXPECT_TRUE(keptAside) << "the broken file is kept whole beside the new one";
    bool menu = false;
    for (const auto& line : traceOf(run)) menu = menu || line.rest == "scene MainMenu";
    EXPECT_TRUE(menu) << run.out;
}

struct BadLaunch {
    const char* what;
    std::vector<std::string> arguments;
    const char* says = "";  // the line starts with this, when given
    bool windowed = false;  // refused before any window would open
};

std::ostream& operator<<(std::ostream& out, const BadLaunch& bad) {
    return out << bad.what;
}

class RefusedLaunch : public testing::TestWithParam<BadLaunch> {};

// A bad command line or script stops before the game starts: exit 2, one line saying why.
TEST_P(RefusedLaunch, ExitsTwoWithOneLineOnStderr) {
    TempFolder home;
    writeText(home / "bad-action.txt", "0.5 click lvlStart\n1.0 dance\n");
    writeText(home / "time-goes-back.txt", "2.0 jump\n1.0 jump\n");
    writeText(home / "bad-prefs.txt", "0 prefs {\"coins\": \n1 jump\n");
    writeText(home / "late-level.txt", "1 level 3\n");
    writeText(home / "after-end.txt", "1 end\n2 jump\n");
    fs::create_directory(home / "folder-script");
    writeText(home / "escape-script.txt", "0.5 \x1b[2J\x1b]0;owned\x07\x1b[0m dance\n");
    ASSERT_EQ(::mkfifo((home / "fifo-script").c_str(), 0644), 0);
    std::vector<std::string> arguments = {"--prefs", (home / "prefs.json").string(), "--max-seconds", "1"};
    if (!GetParam().windowed) arguments.insert(arguments.begin(), "--headless");
    for (std::string argument : GetParam().arguments) {
        if (argument.rfind("HOME/", 0) == 0) argument = (home / argument.substr(5)).string();
        arguments.push_back(argument);
    }
    const GameRun run = runGame(home.path(), arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    const auto lines = run.errLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0].rfind(GetParam().says, 0), 0u) << lines[0];
    for (char c : lines[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << int(c) << " in " << lines[0];
    EXPECT_FALSE(fs::exists(home / "prefs.json")) << "a refused launch writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedLaunch,
    testing::Values(BadLaunch{"unknownOption", {"--bogus"}}, BadLaunch{"strayWord", {"extra"}},
                    BadLaunch{"levelWithoutValue", {"--level"}},
                    BadLaunch{"levelNotANumber", {"--level", "abc"}},
                    BadLaunch{"levelHalfANumber", {"--level", "3x"}},
                    BadLaunch{"crocodileNotANumber", {"--crocodile", "two"}},
                    BadLaunch{"negativeMaxSeconds", {"--max-seconds", "-1"}},
                    BadLaunch{"zeroFrame", {"--frame-dt", "0"}},
                    BadLaunch{"vanishingFrame", {"--frame-dt", "1e-300"}},
                    BadLaunch{"unknownLogLevel", {"--log-level", "loud"}},
                    BadLaunch{"windowWithoutHeight", {"--window", "800"}},
                    BadLaunch{"levelsBackwards", {"--levels", "5-2"}},
                    BadLaunch{"screenshotWithoutPath", {"--screenshot", "1"}},
                    BadLaunch{"unknownQuality", {"--quality", "ultra"}},
                    BadLaunch{"analyticsWithoutValue", {"--analytics"}},
                    BadLaunch{"missingScript", {"--script", "HOME/no-such-script.txt"}},
                    BadLaunch{"folderAsScript", {"--script", "HOME/folder-script"}},
                    BadLaunch{"scriptWithUnknownAction", {"--script", "HOME/bad-action.txt"}},
                    BadLaunch{"scriptTimeGoingBack", {"--script", "HOME/time-goes-back.txt"}},
                    BadLaunch{"jobsWithoutAutoplay", {"--jobs", "2"}},
                    BadLaunch{"recordWithJobs", {"--autoplay", "--jobs", "2", "--record", "HOME/r.txt"}},
                    BadLaunch{"recordWithoutPath", {"--record"}},
                    BadLaunch{"benchmarkHeadless", {"--benchmark", "HOME/b.csv"}},
                    BadLaunch{"scriptPrefsNotJson", {"--script", "HOME/bad-prefs.txt"}},
                    BadLaunch{"scriptLevelAfterStart", {"--script", "HOME/late-level.txt"}},
                    BadLaunch{"scriptLineAfterEnd", {"--script", "HOME/after-end.txt"}},
                    BadLaunch{"scriptWithEscapeBytes", {"--script", "HOME/escape-script.txt"}},
                    BadLaunch{"fifoAsScript", {"--script", "HOME/fifo-script"}},
                    BadLaunch{"prefsNameTooLong", {"--prefs", "HOME/" + std::string(240, 'p')}},
                    BadLaunch{"screenshotInAMissingFolder",
                              {"--screenshot", "1", "HOME/nowhere/shot.png"},
                              "mirefang: --screenshot: no folder "},
                    BadLaunch{"analyticsInAMissingFolder",
                              {"--analytics", "HOME/nowhere/events.jsonl"},
                              "mirefang: --analytics: no folder "},
                    BadLaunch{"recordInAMissingFolder",
                              {"--record", "HOME/nowhere/inputs.txt"},
                              "mirefang: --record: no folder "},
                    BadLaunch{"benchmarkInAMissingFolder",
                              {"--benchmark", "HOME/nowhere/frames.csv"},
                              "mirefang: --benchmark: no folder ",
                              true}),
    [](const testing::TestParamInfo<BadLaunch>& info) { return std::string(info.param.what); });

// Levels played in parallel that run out of time are reported lost, in level order, and the
// prefs they started from stay as they were.
TEST(GameLaunch, ParallelLevelsNotWonExitOne) {
    TempFolder home;
    const std::string prefs = R"({"coin_collect": 400})";
    writeText(home / "prefs.json", prefs);
    const GameRun run =
        runGame(home.path(), {"--headless", "--autoplay", "--levels", "2-3", "--jobs", "2", "--max-seconds",
                              "2", "--prefs", (home / "prefs.json").string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.errLines(),
              (std::vector<std::string>{"mirefang: level 2 was lost", "mirefang: level 3 was lost"}));
    EXPECT_EQ(readText(home / "prefs.json"), prefs);
}

// Numbers that name no level or crocodile are played as given, with one line each.
TEST(GameLaunch, OutOfRangeLevelAndCrocodileWarnAndRun) {
    TempFolder home;
    const GameRun run = runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(),
                                              "--level", "99", "--crocodile", "-1", "--max-seconds", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.errLines(),
              (std::vector<std::string>{"mirefang: --level 99 is not one of the levels 1 to 25",
                                        "mirefang: --crocodile -1 is not one of the crocodiles 0 to 3"}));
}

// With no crocodile to show, the countdown still ends each attempt, so the run ends.
TEST(GameLaunch, AutoplayWithACrocodileThatIsNotThereEnds) {
    TempFolder home;
    const GameRun run =
        runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(), "--autoplay",
                              "--levels", "1-1", "--crocodile", "99", "--max-seconds", "2000"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.outLines().size(), 3u) << run.out;
    for (const auto& line : run.outLines()) EXPECT_EQ(line.rfind("autoplay level 1 failed ", 0), 0u) << line;
}

TEST(GameLaunch, HelpAndVersionPrintAndExitZero) {
    for (const std::string option : {"--help", "--version"}) {
        TempFolder home;
        const GameRun run = runGame(home.path(), {option});
        EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err;
        EXPECT_NE(run.out.find(option == "--help" ? "--headless" : "0.1.0"), std::string::npos)
            << option << ": " << run.out;
    }
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// Launches the game cannot make: one line on stderr naming the trouble, and exit code 2.
TEST(GameLaunch, RefusesWithOneLineWhatItCannotStart) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {"no display", {"--max-seconds", "1"}, "mirefang: no display (set DISPLAY or run with --headless)"},
        {"a folder without content",
         {"--headless", "--data", "/", "--max-seconds", "1"},
         "--data: no complete"},
    };
    for (const Case& c : cases) {
        TempFolder home;
        const GameRun run = runGame(home.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.err;
        ASSERT_EQ(run.errLines().size(), 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    }
}

// A broken model stops the headless game as the scene that uses it loads, naming the scene
// file, the place in it and the model file's own fault, as the window would.
TEST(GameLaunch, ABrokenModelStopsTheSceneThatUsesIt) {
    TempFolder home;
    const fs::path content = home / "content";
    fs::copy(MF_CONTENT_DIR, content, fs::copy_options::recursive);
    writeText(content / "models" / "cow.json",
              R"({"parts": [{"group": "body", "shape": "box", "size": [1, 2]}]})");
    const GameRun run =
        runGame(home.path(), {"--headless", "--data", content.string(), "--prefs",
                              (home / "prefs.json").string(), "--level", "1", "--max-seconds", "1"});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    ASSERT_EQ(run.errLines().size(), 1u) << run.err;
    for (const char* part : {"content/prefabs/", ".components[0] (Mesh).model: ",
                             "models/cow.json: parts[0].size: expected an array of 3 numbers"})
        EXPECT_NE(run.err.find(part), std::string::npos) << part << " in " << run.err;
}

}  // namespace
}  // namespace mf
