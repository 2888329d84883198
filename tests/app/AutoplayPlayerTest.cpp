/*
 * Lets Autoplay play levels in a TestWorld and checks its report lines, its final state and the
 * prefs left behind. A Session prepares the prefs and opens the scene; its play loop then gives
 * the player, a hook from the test and the world one turn each per frame until a quit is
 * requested. Tests use the hook to record scenes or to force a loss. The player writes into the
 * session's report, so the session is declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "gameplay/LevelManager.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

// A final newline adds no empty entry, so the size equals the number of lines reported.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The prefs are set before the scene opens, so the level and player choice are in place when it
// loads.
struct Session {
    TestWorld world;
    std::ostringstream report;

    explicit Session(int firstLevel) {
        world.prefs().setInt("levelNumber", firstLevel);
        world.prefs().setInt("CurrentPlayer", 0);
        world.open("GamePlay");
    }
    // Plays until the player stops (or a long time has passed); `eachFrame` may interfere.
    template <class Each>
    void play(Autoplay& player, Each eachFrame) {
        // The cap is 72000 frames, or 20 minutes at 60 frames a second. Reaching it ends the loop
        // without a failure, so the tests check quitRequested or finished afterwards.
        for (int frame = 0; frame < 60 * 1200 && !world.quitRequested(); ++frame) {
            player.beforeFrame();
            eachFrame();
            world.frame();
        }
    }
};

TEST(AutoplayPlayer, WinsTheLevelsItWasGivenOneAfterAnotherAndThenQuits) {
    Session s(2);
    Autoplay player(s.world.engine(), {2, 3}, s.report);
    s.play(player, [] {});
    std::vector<std::string> said = lines(s.report.str());
    ASSERT_EQ(said.size(), 2u) << s.report.str();
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the line is left open.
    EXPECT_EQ(said[0].rfind("autoplay level 2 complete ", 0), 0u) << said[0];
    EXPECT_EQ(said[1].rfind("autoplay level 3 complete ", 0), 0u) << said[1];
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(s.world.quitRequested());
    // Two wins at 300 coins each.
    EXPECT_EQ(s.world.prefs().getInt("coin_collect"), 600);
    EXPECT_EQ(s.world.prefs().getInt("levelNumber"), 3);
}

TEST(AutoplayPlayer, GoesHomeAfterTheLastLevelAndPlaysTheOnesAskedForAgainFromTheLevelList) {
    struct Case {
        // An againLast of 0 asks for the single level in again; otherwise the second pass runs
        // from again to againLast.
        int32_t again, againLast;
        std::vector<std::string> levels;  // in the order the report names them
    };
    const Case cases[] = {
        {1, 0, {"2", "1"}},       // one level again
        {1, 2, {"2", "1", "2"}},  // a second pass, on from the level chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "again " << c.again << "-" << c.againLast);
        Session s(2);
        AutoplayPlan plan{2, 2};
        plan.again = c.again;
        plan.againLast = c.againLast;
        Autoplay player(s.world.engine(), plan, s.report);
        std::vector<std::string> scenes;
        s.play(player, [&] {
            // A scene is recorded only when its name changes. Moving from level 1 to level 2 in
            // the second pass therefore adds no further GamePlay entry, and both cases expect the
            // same three scenes.
            if (scenes.empty() || scenes.back() != s.world.engine().sceneName())
                scenes.push_back(s.world.engine().sceneName());
        });
        std::vector<std::string> said = lines(s.report.str());
        ASSERT_EQ(said.size(), c.levels.size()) << s.report.str();
        for (size_t i = 0; i < said.size(); ++i)
            EXPECT_EQ(said[i].rfind("autoplay level " + c.levels[i] + " complete ", 0), 0u) << said[i];
        EXPECT_EQ(scenes, (std::vector<std::string>{"GamePlay", "MainMenu", "GamePlay"}));
        EXPECT_TRUE(player.finished());
        // The larger value is the last level played: 1 for {1, 0} and 2 for {1, 2}.
        EXPECT_EQ(s.world.prefs().getInt("levelNumber"), std::max(c.again, c.againLast));
    }
}

TEST(AutoplayPlayer, TriesALostLevelTwiceMoreAndGivesUpAfterTheThirdLoss) {
    Session s(1);
    Autoplay player(s.world.engine(), {1, 25}, s.report);
    // Held weakly so that remembering an attempt does not keep its LevelManager alive. Once that
    // object is gone, lock gives null, which never equals the live attempt.
    std::weak_ptr<Component> failedIn;
    s.play(player, [&] {
        // Every attempt is lost a second after it begins.
        if (!LevelManager::instance.exists()) return;
        std::shared_ptr<Component> attempt = LevelManager::instance.get().shared_from_this();
        // Fails each LevelManager once; without the comparison, LvlFailed would be called again on
        // every later frame of the same attempt.
        if (failedIn.lock() == attempt || s.world.engine().gameTime() < 1.0) return;
        failedIn = attempt;
        s.world.call("GameManager", "LvlFailed");
    });
    std::vector<std::string> said = lines(s.report.str());
    // The plan runs to level 25, yet three lines for level 1 are all that is expected: the third
    // loss ends the run.
    ASSERT_EQ(said.size(), 3u) << s.report.str();
    for (const std::string& line : said) EXPECT_EQ(line.rfind("autoplay level 1 failed ", 0), 0u) << line;
    EXPECT_EQ(player.attempts(), 3);
    EXPECT_EQ(player.failures(), 3);
    EXPECT_TRUE(s.world.quitRequested());
    EXPECT_EQ(s.world.prefs().getInt("levelNumber"), 1);
}

// An attempt that runs past the limit (here far shorter than level 1 can be won or lost in,
// as a level that cannot end would) is given up once, and the run ends.
TEST(AutoplayPlayer, GivesUpAnAttemptThatOutlastsItsLimitAndEndsTheRun) {
    Session s(1);
    Autoplay player(s.world.engine(), {1, 25, 5.0}, s.report);
    s.play(player, [] {});
    std::vector<std::string> said = lines(s.report.str());
    ASSERT_EQ(said.size(), 1u) << s.report.str();
    // Only the whole seconds are fixed, because the fraction depends on the frame in which the
    // limit is noticed.
    EXPECT_EQ(said.back().rfind("autoplay level 1 gave up 5.", 0), 0u) << s.report.str();
    EXPECT_TRUE(player.gaveUp());
    EXPECT_TRUE(s.world.quitRequested());
}

}  // namespace
}  // namespace mf
