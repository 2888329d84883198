/*
 * Runs the level countdown in the gameplay fixture and reads it back as a player would see it,
 * through the time text, the fill of the bar and the fail panel. The running state is the static
 * StopLevelTime, 1 while time may still run out and 0 once the level has timed out. Tests that
 * provoke a scene error call allowErrors first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "GameplayWorld.h"
#include "gameplay/GameManager.h"
#include "gameplay/timecontrol.h"
#include "platform/Ui.h"

namespace mf::test {
namespace {

TEST(LevelTimes, ShownInWholeSecondsWithHalvesAwayFromZero) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // 2.5 and -0.5 tell this rounding from half-to-even, which would give 2 and 0. -0.0167 must
    // print without a minus sign.
    const Case cases[] = {{100.0f, "100"}, {99.5f, "100"},  {99.49f, "99"}, {10.03f, "10"},
                          {0.4f, "0"},     {-0.0167f, "0"}, {-0.5f, "-1"},  {2.5f, "3"}};
    for (const Case& c : cases) EXPECT_EQ(timecontrol::wholeSeconds(c.seconds), c.shown) << c.seconds;
}

using TimeControlTest = GameplayWorld;

TEST_F(TimeControlTest, ALevelWithoutATimeKeepsTheScenesTime) {
    world.allowErrors();  // no level to build for 26
    enterFixture(26);
    EXPECT_EQ(world.text("LevelTimeText"), "60");
    EXPECT_EQ(timecontrol::StopLevelTime, 1);
}

TEST_F(TimeControlTest, TheBarDrainsFasterAsTimeRunsShort) {
    enterFixture(1);
    world.advance(10.0);
    const float afterTen = world.component<ImageComponent>("TimeBar").fill();
    world.advance(60.0);
    const float beforeLastTen = world.component<ImageComponent>("TimeBar").fill();
    world.advance(10.0);
    const float afterEighty = world.component<ImageComponent>("TimeBar").fill();
    // Level 1 lasts 100 s. The fill after 10 s is 1 - ln(100/90)/2.3, about 0.954, so 0.046 is
    // gone; from 70 s to 80 s the same formula loses about 0.176.
    EXPECT_NEAR(afterTen, 1.0f - std::log(100.0f / 90.0f) / 2.3f, 2e-3f);
    EXPECT_GT(beforeLastTen - afterEighty, 1.0f - afterTen) << "the same ten seconds drain more near the end";
    EXPECT_EQ(world.text("LevelTimeText"), "20");
}

TEST_F(TimeControlTest, AMissingBarStopsTheStepEveryFrameAndTheLevelNeverTimesOut) {
    world.allowErrors();
    world.prefs().setInt(Prefs::kLevelNumber, 1);
    world.openJson(without(gameplayFixture(), R"(,"timeBar":"TimeBar")"));
    world.advance(120.0);
    EXPECT_EQ(world.text("LevelTimeText"), "");
    EXPECT_FALSE(world.shown("DeadCroc0"));
    EXPECT_FALSE(world.shown("FailPanel"));
    EXPECT_EQ(timecontrol::StopLevelTime, 1);
}

// A stored crocodile with no dead model (99, -1) must not keep the level from ending.
TEST(TimeControl, ACrocodileWithoutADeadModelStillFailsTheLevelOnceWithOneWarning) {
    for (int32_t crocodile : {99, -1}) {
        TestWorld fresh;
        fresh.allowErrors();
        fresh.prefs().setInt(Prefs::kLevelNumber, 1);
        fresh.prefs().setInt(Prefs::kCurrentPlayer, crocodile);
        fresh.openJson(gameplayFixture());
        // 110 s outlasts the 100 s level, leaving many frames in which a repeated warning would be
        // counted.
        fresh.advance(110.0);
        EXPECT_TRUE(fresh.shown("FailPanel")) << crocodile;
        EXPECT_EQ(fresh.text("LevelTimeText"), "0") << crocodile;
        EXPECT_EQ(timecontrol::StopLevelTime, 0) << crocodile;
        size_t deadWarnings = 0;
        for (const std::string& error : fresh.errors())
            deadWarnings += error.find("timecontrol") != std::string::npos ? 1 : 0;
        EXPECT_EQ(deadWarnings, 1u) << crocodile << ": one warning, not one a frame";
    }
}

}  // namespace
}  // namespace mf::test
