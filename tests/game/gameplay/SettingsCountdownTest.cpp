/*
 * Follows the countdown that closing the settings panel starts, and its relation to the level
 * timer, which runs separately. The tests drive the controller by operation name, move the clock
 * on and read two texts: LevelTimeText belongs to the level timer, LevelTimeTxt to the countdown.
 * Level 3 is used throughout and starts at 250 seconds, so the expected numbers are 250 less the
 * ticks so far. Waits mostly end slightly past a whole second, so that the tick due then has
 * already happened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "platform/Body.h"
#include "platform/Ui.h"

namespace mf::test {
namespace {

// App time of every trace line that ends with `suffix` (a line reads "<t> <kind> <details>").
std::vector<double> timesOf(const TestWorld& world, const std::string& suffix) {
    // Compares everything after the first space, not just the tail, so the caller passes the full
    // kind and details. atof reads the leading time and stops at that space. No match gives an
    // empty list.
    std::vector<double> times;
    for (const std::string& line : world.timedTrace()) {
        size_t space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == suffix)
            times.push_back(std::atof(line.c_str()));
    }
    return times;
}

using SettingsCountdownTest = GameplayWorld;

TEST_F(SettingsCountdownTest, OpeningFreezesTheCrocodileWhileTheLevelTimerRunsOn) {
    enterFixture(3);
    // The bar's fill stands for the level timer here: it must drop during the second in which the
    // crocodile is hidden and kinematic.
    const float fill = world.component<ImageComponent>("TimeBar").fill();
    world.call("GameManager", "OnSettingsClicked");
    EXPECT_TRUE(world.shown("SettingsPanel"));
    EXPECT_FALSE(world.shown("Croc0"));
    EXPECT_TRUE(world.component<Body>("Croc0").kinematic());
    world.advance(1.0);
    EXPECT_LT(world.component<ImageComponent>("TimeBar").fill(), fill);

    world.call("GameManager", "closeSetting");
    EXPECT_FALSE(world.shown("SettingsPanel"));
    EXPECT_TRUE(world.shown("Croc0"));
    EXPECT_FALSE(world.component<Body>("Croc0").kinematic());
}

// Without a start value the countdown found nothing left and failed the level 2.4 s after
// the settings panel closed.
TEST_F(SettingsCountdownTest, ClosingCountsDownFromTheLevelsTime) {
    enterFixture(3);
    world.call("GameManager", "OnSettingsClicked");
    world.call("GameManager", "closeSetting");
    world.advance(1.02);
    EXPECT_EQ(world.text("LevelTimeTxt"), "249");
    // Now 4.02 s after the close: four ticks, 250 - 4 = 246, and well past the 2.4 s at which a
    // countdown with nothing left would have failed the level.
    world.advance(3.0);
    EXPECT_EQ(world.text("LevelTimeTxt"), "246");
    EXPECT_FALSE(world.shown("FailPanel"));
    EXPECT_TRUE(world.shown("Croc0"));
}

// The two clocks agree: the countdown starts from what the level timer shows at the first
// close of the attempt, and later closes go on from what the countdown had left.
TEST_F(SettingsCountdownTest, StartsFromTheLevelTimerOnceAndThenGoesOnFromWhatIsLeft) {
    enterFixture(3);
    world.advance(30.3);
    ASSERT_EQ(world.text("LevelTimeText"), "220");
    world.call("GameManager", "OnSettingsClicked");
    world.call("GameManager", "closeSetting");
    // Two ticks from the 220 taken over at the close give 218.
    world.advance(2.02);
    EXPECT_EQ(world.text("LevelTimeTxt"), "218");
    world.call("GameManager", "OnSettingsClicked");
    // The level timer runs on through these ten seconds while the countdown stands still. The 217
    // below therefore proves that the second close resumed from 218 and did not read the level
    // timer again.
    world.advance(10.0);
    world.call("GameManager", "closeSetting");
    world.advance(1.02);
    EXPECT_EQ(world.text("LevelTimeTxt"), "217");
}

// The pause stops a running countdown and the resume starts it again; a pause that found
// none starts none.
TEST_F(SettingsCountdownTest, ThePauseHoldsTheCountdownItStopped) {
    enterFixture(3);
    world.call("GameManager", "OnPauseClick");
    world.call("GameManager", "OnResumeClick");
    world.advance(2.0);
    EXPECT_EQ(world.text("LevelTimeTxt"), "") << "no countdown before the settings panel closed";

    // Read from the screen rather than written out, because the level timer has been paused and
    // resumed by now and its value depends on how long it ran.
    const int shown = std::stoi(world.text("LevelTimeText"));
    world.call("GameManager", "closeSetting");
    world.advance(2.02);
    EXPECT_EQ(world.text("LevelTimeTxt"), std::to_string(shown - 2));
    world.call("GameManager", "OnPauseClick");
    world.advance(3.0);
    EXPECT_EQ(world.text("LevelTimeTxt"), std::to_string(shown - 2));
    world.call("GameManager", "OnResumeClick");
    // The resumed countdown waits a full second before its next tick, so just one more is gone.
    world.advance(1.02);
    EXPECT_EQ(world.text("LevelTimeTxt"), std::to_string(shown - 3));
}

// Completion and failure stop the countdown, and it does not start again; after a win
// nothing fails the level.
TEST_F(SettingsCountdownTest, TheAttemptsOutcomeEndsTheCountdown) {
    for (const char* outcome : {"callComplete", "LvlFailed"}) {
        // Each outcome needs a world of its own, since a finished attempt stays finished; the
        // fixture's shared world is not used.
        TestWorld attempt;
        attempt.prefs().setInt(Prefs::kLevelNumber, 3);
        attempt.openJson(gameplayFixture());
        attempt.frame();
        attempt.call("GameManager", "closeSetting");
        attempt.advance(1.02);
        ASSERT_EQ(attempt.text("LevelTimeTxt"), "249") << outcome;
        attempt.call("GameManager", outcome);
        // Opening and closing the settings would restart a countdown that was merely stopped. The
        // text staying at 249 shows that the outcome ended it for good.
        attempt.call("GameManager", "OnSettingsClicked");
        attempt.call("GameManager", "closeSetting");
        attempt.advance(3.0);
        EXPECT_EQ(attempt.text("LevelTimeTxt"), "249") << outcome;
        const bool won = std::string(outcome) == "callComplete";
        // After a win this late failure must change nothing: no panel, and LevelComplete3 remains
        // the last event. After a failure the panel is still up.
        attempt.call("GameManager", "LvlFailed");
        EXPECT_EQ(attempt.shown("FailPanel"), !won) << outcome;
        EXPECT_EQ(attempt.events().back(), won ? "LevelComplete3" : "LevelFail3") << outcome;
    }
}

TEST_F(SettingsCountdownTest, ReopeningStopsTheChainAndClosingStartsAFreshOne) {
    enterFixture(3);
    world.call("GameManager", "closeSetting");
    world.advance(3.02);
    EXPECT_EQ(world.text("LevelTimeTxt"), "247");
    world.call("GameManager", "OnSettingsClicked");
    world.advance(3.0);
    EXPECT_EQ(world.text("LevelTimeTxt"), "247");
    world.call("GameManager", "closeSetting");
    // At 0.9 s the new chain's first tick is not yet due; at 1.1 s it is, giving 246. A leftover
    // older chain would take the number lower by the check at 2.1 s.
    world.advance(0.9);
    EXPECT_EQ(world.text("LevelTimeTxt"), "247");
    world.advance(0.2);
    EXPECT_EQ(world.text("LevelTimeTxt"), "246");
    world.advance(1.0);
    EXPECT_EQ(world.text("LevelTimeTxt"), "245") << "one tick per second, not two chains";
}

TEST(SettingsCountdownRunOut, TurnsRedAtFiveAndFailsTheLevelAfterZero) {
    TestWorld::Options options;
    // Longer frames keep a run of over 250 seconds short. They also set the tolerance below: 0.11
    // allows for one frame of 0.1 s.
    options.frameSeconds = 0.1f;
    TestWorld world(options);
    world.prefs().setInt(Prefs::kLevelNumber, 3);
    world.openJson(gameplayFixture());
    world.frame();
    // Pausing first keeps the level timer from ending the attempt before the countdown reaches
    // zero.
    world.call("GameManager", "OnPauseClick");  // the level timer halts; the countdown does not
    world.call("GameManager", "closeSetting");
    world.call("GameManager", "lvlStart");
    const double started = world.appTime();
    // 244 ticks have passed, so 250 - 244 = 6 is the last value before the colour changes;
    // stopping on a half second stays clear of both neighbouring ticks.
    world.advance(244.5);
    EXPECT_EQ(world.text("LevelTimeTxt"), "6");
    EXPECT_TRUE(timesOf(world, "color LevelTimeTxt #FF0000").empty());
    world.advance(1.0);
    EXPECT_EQ(world.text("LevelTimeTxt"), "5");
    EXPECT_EQ(timesOf(world, "color LevelTimeTxt #FF0000").size(), 1u);
    world.advance(1.0);
    EXPECT_EQ(world.component<TextComponent>("LevelTimeTxt").color(), Color::red()) << "stays red";
    EXPECT_TRUE(world.shown("Controls"));

    // Reaches 256.5 s, beyond both zero at 250 and the failure 2.4 s later. The trace then
    // supplies the exact moments.
    world.advance(10.0);
    const std::vector<double> two = timesOf(world, "text LevelTimeTxt \"2\"");
    const std::vector<double> one = timesOf(world, "text LevelTimeTxt \"1\"");
    const std::vector<double> zero = timesOf(world, "text LevelTimeTxt \"0\"");
    const std::vector<double> failed = timesOf(world, "show FailPanel");
    const std::vector<double> controlsHidden = timesOf(world, "hide Controls");
    // These sizes are asserted because the elements are read below; a single entry also shows that
    // no second chain wrote the same number.
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(zero.size(), 1u);
    ASSERT_EQ(failed.size(), 1u);
    ASSERT_FALSE(controlsHidden.empty());
    EXPECT_NEAR(two[0] - started, 248.0, 0.11);
    EXPECT_NEAR(one[0] - two[0], 1.0, 1e-6);
    EXPECT_NEAR(zero[0] - one[0], 1.0, 1e-6);
    // The last hiding is the one that counts, as the controls may have been hidden earlier in the
    // attempt too.
    EXPECT_NEAR(controlsHidden.back(), zero[0], 1e-6);
    EXPECT_NEAR(failed[0] - zero[0], 2.4, 0.11);
    EXPECT_EQ(world.text("LevelTimeTxt"), "0");
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart3", "LevelFail3"}));
}

}  // namespace
}  // namespace mf::test
