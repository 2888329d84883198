// The menu from a fresh launch to a started level, through the real binary.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/io/TempFolder.h"

namespace mf {
namespace {

// One trace line split at its first space: "6.500 set levelNumber 7" becomes 6.5 and "set
// levelNumber 7".
struct Traced {
    double time;
    std::string line;  // "<kind> <details>"
};

// Only lines that open with a time of exactly three decimals count as trace. Other output is
// dropped without a failure, so a run that traced nothing gives an empty list.
std::vector<Traced> traced(const GameRun& run) {
    static const std::regex kLine(R"(^(\d+\.\d{3}) (\S.*)$)");
    std::vector<Traced> lines;
    for (const auto& text : run.outLines()) {
        std::smatch match;
        if (std::regex_match(text, match, kLine)) lines.push_back({std::stod(match[1]), match[2]});
    }
    return lines;
}

// Walks the trace in order: each step is the first matching line after the previous one.
class TraceWalk {
public:
    explicit TraceWalk(std::vector<Traced> lines) : lines_(std::move(lines)) {}

    // The time of the next line equal to `line`; fails the test and returns -1 without one.
    double next(const std::string& line) {
        // Lines passed over here are gone for later calls, and a match is stepped past too, so
        // expecting the same line twice needs two of them. A failed search leaves at_ at the end,
        // which makes every later call fail as well: the first failure is the one to look at.
        for (; at_ < lines_.size(); ++at_) {
            if (lines_[at_].line == line) return lines_[at_++].time;
        }
        ADD_FAILURE() << "no \"" << line << "\" in order";
        return -1.0;
    }

private:
    std::vector<Traced> lines_;
    size_t at_ = 0;
};

// Plays the same clicks twice, once with the focus lost during the loading wait, to show that the
// wait grows by the time the focus was away.
TEST(MenuFlow, FreshLaunchToLevelSevenWithTheChosenCrocodile) {
    struct Case {
        const char* what;
        const char* focusLines;  // extra script lines during the loading wait
        double paused;
    };
    // The wait starts with the click at 6.5 and lasts 4.8 s, so it would end at 11.3. Losing the
    // focus from 8.0 to 11.0 falls inside it and moves the end to 14.3, still ahead of the 16 s
    // limit of the run.
    for (const Case& c : {Case{"focus kept", "", 0.0},
                          Case{"focus lost for 3 s", "8.0 focus lost\n11.0 focus gained\n", 3.0}}) {
        // A new folder for each case keeps the first run's prefs and events out of the second.
        TempFolder home;
        const auto script = home / "menu.txt";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the game starts.
        std::ofstream(script) << "# the splash hands over to the menu at 3.5 s\n"
                                 "4.5 click GetReward\n"
                                 "5.0 click play\n"
                                 "5.5 click nextBike\n"
                                 "6.0 click selectBike\n"
                                 "6.5 click selectLevel 7\n"
                              << c.focusLines;
        const GameRun run = runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(),
                                                  "--analytics", (home / "events.jsonl").string(), "--trace",
                                                  "-", "--script", script.string(), "--max-seconds", "16"});
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.err;
        const auto lines = traced(run);
        // rfind with position 0 can only match at the start, so this looks for lines of the kind
        // "error" and not for the word elsewhere.
        for (const Traced& t : lines) EXPECT_NE(t.line.rfind("error ", 0), 0u) << c.what << ": " << t.line;

        TraceWalk walk(lines);
        EXPECT_NE(walk.next("scene Splash"), -1.0) << c.what;
        const double menu = walk.next("scene MainMenu");
        EXPECT_GE(menu, 3.5) << c.what;
        // The returned times are ignored from here on where only the order matters; next reports a
        // missing line by itself.
        walk.next("set Sound 1");
        walk.next("set coin_collect 100");
        walk.next("text coin_collect \"100\"");
        walk.next("hide RewardPanel");
        walk.next("set Reward 1");
        walk.next("show Croc0");
        walk.next("show Croc1");
        walk.next("set CurrentPlayer 1");
        const double chosen = walk.next("set levelNumber 7");
        EXPECT_NEAR(chosen, 6.5, 0.02) << c.what;
        walk.next("show loadPanel");
        const double loaded = walk.next("scene GamePlay");
        // Loading may end up to 0.5 s late but not early: 11.3 to 11.8 with the focus kept, 14.3
        // to 14.8 with it lost.
        EXPECT_GE(loaded, chosen + 4.8 + c.paused) << c.what;
        EXPECT_LE(loaded, chosen + 4.8 + c.paused + 0.5) << c.what;
        walk.next("event LevelStart7");

        // The trace has already shown the event; this checks that it also reached the analytics
        // file.
        std::ifstream events(home / "events.jsonl");
        const std::string logged((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
        EXPECT_NE(logged.find("\"LevelStart7\""), std::string::npos) << c.what << ": " << logged;
    }
}

TEST(MenuFlow, ShareFromTheMainPanelReachesTheDesktopBridge) {
    TempFolder home;
    const auto script = home / "share.txt";
    std::ofstream(script) << "4.0 click CloseRewardPanel\n4.5 click OnAndroidTextSharingClick\n";
    const GameRun run = runGame(home.path(), {"--headless", "--prefs", (home / "prefs.json").string(),
                                              "--analytics", (home / "events.jsonl").string(), "--trace", "-",
                                              "--script", script.string(), "--max-seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<Traced> shares;
    for (const Traced& t : traced(run)) {
        if (t.line.rfind("share ", 0) == 0) shares.push_back(t);
    }
    // One click must give one share. The assert also guards shares[0] below, which an empty list
    // would not have.
    ASSERT_EQ(shares.size(), 1u) << run.out;
    EXPECT_NEAR(shares[0].time, 4.5, 0.02);
    // Four quoted fields are expected. The third may hold any text as long as an https address
    // follows inside the same quotes.
    static const std::regex kShare(R"(^share "Mirefang" "TITLE" "[^"]*https://[^"]+" "Share Via"$)");
    EXPECT_TRUE(std::regex_match(shares[0].line, kShare)) << shares[0].line;
}

}  // namespace
}  // namespace mf
