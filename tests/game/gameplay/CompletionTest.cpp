/*
 * Checks what happens once a level is won and how the player leaves it: coins, event, panels and
 * delayed buttons, then the next, restart and home operations. The tests call GameManager's
 * operations by name, move the clock with advance, and read back shown objects, stored preferences
 * and logged events. Some cases cut a field out of the fixture's JSON to pin how far an operation
 * gets without it, and these allow errors first.
 */
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "gameplay/timecontrol.h"

namespace mf::test {
namespace {

using CompletionTest = GameplayWorld;

TEST_F(CompletionTest, AwardsTheCoinsAndShowsTheButtonsASecondLater) {
    enterFixture(4);
    world.prefs().setInt(Prefs::kCoinCollect, 100);
    // The dead model and the map are switched on beforehand, because otherwise finding them hidden
    // after the completion would prove nothing.
    world.object("DeadCroc0").setActive(true);
    world.object("MiniMap").setActive(true);
    world.call("GameManager", "callComplete");
    EXPECT_TRUE(world.shown("LevelCompleteMenu"));
    EXPECT_FALSE(world.shown("FollowCamera"));
    EXPECT_FALSE(world.shown("DeadCroc0"));
    EXPECT_FALSE(world.shown("MiniMap"));
    // A completion awards 300 coins: the 100 already stored become 400, and the label shows that
    // total rather than the award.
    EXPECT_EQ(pref(Prefs::kCoinCollect), 400);
    EXPECT_EQ(world.text("CoinText"), "400");
    EXPECT_EQ(world.events().back(), "LevelComplete4");
    EXPECT_TRUE(world.shown("Croc0")) << "the completion leaves the crocodile alone";
    // The two steps end 0.95 s and 1.05 s after the completion and so bracket the delay of one
    // second.
    world.advance(0.95);
    EXPECT_FALSE(world.shown("CompleteBtns"));
    world.advance(0.1);
    EXPECT_TRUE(world.shown("CompleteBtns"));
    EXPECT_TRUE(world.shown("NextBtn"));
}

// A second completion call in one attempt used to award the coins and log the event again.
TEST_F(CompletionTest, ALevelCompletesOncePerAttempt) {
    enterFixture(4);
    world.call("GameManager", "callComplete");
    world.call("GameManager", "callComplete");
    // A second award would make this 600.
    EXPECT_EQ(pref(Prefs::kCoinCollect), 300);
    EXPECT_EQ(world.text("CoinText"), "300");
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart4", "LevelComplete4"}));
}

// The level timer used to run on behind the complete panel and fail a won level.
TEST_F(CompletionTest, AWonLevelNoLongerTimesOut) {
    enterFixture(1);
    world.call("GameManager", "callComplete");
    EXPECT_NE(timecontrol::StopLevelTime, 1);
    // The wait proves something only while it is longer than the level's time limit; a longer
    // limit needs a longer wait here.
    world.advance(95.0);
    EXPECT_FALSE(world.shown("FailPanel"));
    EXPECT_FALSE(world.shown("DeadCroc0"));
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart1", "LevelComplete1"}));
}

// What is left undone shows the order of the steps. The complete panel appears and the camera goes
// before the dead model is needed; hiding the map, the coins, the event and the buttons come after
// it.
TEST_F(CompletionTest, WithoutTheTimersDeadModelTheCompletionStopsBeforeTheCoins) {
    world.allowErrors();
    world.prefs().setInt(Prefs::kLevelNumber, 4);
    // The comma goes out together with the field, which keeps the rest valid JSON.
    world.openJson(without(gameplayFixture(), R"("deadCroc":["DeadCroc0"],)"));
    world.frame();
    world.object("MiniMap").setActive(true);
    world.call("GameManager", "callComplete");
    EXPECT_TRUE(world.shown("LevelCompleteMenu"));
    EXPECT_FALSE(world.shown("FollowCamera"));
    EXPECT_TRUE(world.shown("MiniMap"));
    EXPECT_EQ(pref(Prefs::kCoinCollect), 0);
    world.advance(1.5);
    EXPECT_FALSE(world.shown("CompleteBtns"));
    EXPECT_EQ(world.events(), std::vector<std::string>{"LevelStart4"});
}

TEST_F(CompletionTest, WithoutTouchControlsTheSetUpStopsEarlyAndTheLevelCanNeverComplete) {
    world.allowErrors();
    world.prefs().setInt(Prefs::kLevelNumber, 4);
    world.openJson(without(gameplayFixture(), R"(,"Controls":"Controls")"));
    world.frame();
    // This is the scene's own text, not the task of level 4: the set-up stopped before it wrote
    // the task.
    EXPECT_EQ(world.text("Instructions"), "Hunt every prey");
    world.call("GameManager", "callComplete");
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    EXPECT_EQ(pref(Prefs::kCoinCollect), 0);
}

// After the last level the next button used to store 26 and build an empty scene.
TEST_F(CompletionTest, TheLastLevelOffersNoNextLevel) {
    enterFixture(25);
    world.call("GameManager", "callComplete");
    world.advance(1.1);
    EXPECT_TRUE(world.shown("CompleteBtns"));
    EXPECT_FALSE(world.shown("NextBtn"));
    EXPECT_TRUE(world.shown("RestartBtn"));
    EXPECT_TRUE(world.shown("HomeBtn"));

    // The operation keeps the limit itself and does not rely on the button being hidden. Called on
    // level 25, it leaves the stored number alone and goes to the menu without the four second
    // wait.
    world.call("GameManager", "OnNextClick");
    EXPECT_EQ(pref(Prefs::kLevelNumber), 25);
    EXPECT_TRUE(world.shown("LoadingPanel"));
    world.advance(0.1);
    EXPECT_EQ(world.scene(), "MainMenu");
}

TEST_F(CompletionTest, NextStoresTheFollowingLevelAtOnceAndReloadsFourSecondsLater) {
    enterFixture(7);
    world.call("GameManager", "callComplete");
    world.call("GameManager", "OnNextClick");
    // The number is stored at the press, while the old scene still runs, and the scene that loads
    // later starts level 8 from it.
    EXPECT_EQ(pref(Prefs::kLevelNumber), 8);
    EXPECT_TRUE(world.shown("LoadingPanel"));
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    // 3.9 s and then 4.1 s after the press bracket the four seconds. Until the load the scene is
    // still the one built from the fixture's JSON.
    world.advance(3.9);
    EXPECT_EQ(world.scene(), "Fixture");
    world.advance(0.2);
    EXPECT_EQ(world.scene(), "GamePlay");
    world.frame();
    EXPECT_TRUE(world.shown("Level8"));
    EXPECT_EQ(world.text("Instructions"), "Hunt 4 person");
}

// Both presses fall before the reload, and each raises the stored number: 7, 8, 9. The level has
// not been completed here, so the operation does not ask for a win.
TEST_F(CompletionTest, EachNextPressAddsOne) {
    enterFixture(7);
    world.call("GameManager", "OnNextClick");
    world.call("GameManager", "OnNextClick");
    EXPECT_EQ(pref(Prefs::kLevelNumber), 9);
}

TEST_F(CompletionTest, RestartFromThePauseMenuReplaysTheLevelAfresh) {
    enterFixture(5);
    world.call("GameManager", "OnPauseClick");
    world.call("GameManager", "OnRestartClick");
    EXPECT_FALSE(world.shown("PauseMenu"));
    EXPECT_TRUE(world.shown("LoadingPanel"));
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    world.advance(3.9);
    EXPECT_EQ(world.scene(), "Fixture");
    world.advance(0.2);
    EXPECT_EQ(world.scene(), "GamePlay");
    EXPECT_EQ(pref(Prefs::kLevelNumber), 5);
    // The second start event comes from the reloaded scene, which starts the same level as a new
    // attempt.
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart5", "LevelStart5"}));
}

TEST_F(CompletionTest, ALostFocusHoldsTheRestartBack) {
    enterFixture(5);
    world.call("GameManager", "OnRestartClick");
    world.advance(2.0);
    world.focus(false);
    // These five seconds alone would outlast the four second wait, but they do not count without
    // focus. The 2.0 s before and the 2.1 s after add up to 4.1 s, just past the delay.
    world.advance(5.0);
    EXPECT_EQ(world.scene(), "Fixture");
    world.focus(true);
    world.advance(2.1);
    EXPECT_EQ(world.scene(), "GamePlay");
}

// Failing first and pausing afterwards puts both panels up. Going home closes the pause menu alone
// and leaves the fail panel under the loading panel.
TEST_F(CompletionTest, HomeLeavesForTheMenuAtOnceOverTheFailPanel) {
    enterFixture(5);
    world.call("GameManager", "LvlFailed");
    world.call("GameManager", "OnPauseClick");
    world.call("GameManager", "OnHomeClick");
    EXPECT_FALSE(world.shown("PauseMenu"));
    EXPECT_TRUE(world.shown("FailPanel"));
    EXPECT_TRUE(world.shown("LoadingPanel"));
    world.advance(0.1);  // a background load, without the reload's 4 s wait
    EXPECT_EQ(world.scene(), "MainMenu");
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

// The level number stays 5 even for the next button, so the missing panel stops that operation
// before it stores anything. The wait of 4.5 s is longer than the reload's delay, which rules out
// a load that is merely late.
TEST_F(CompletionTest, WithoutALoadingPanelNoneOfTheWaysOutLoads) {
    for (const char* op : {"OnNextClick", "OnRestartClick", "OnHomeClick"}) {
        SCOPED_TRACE(op);
        world.allowErrors();
        world.prefs().setInt(Prefs::kLevelNumber, 5);
        world.openJson(without(gameplayFixture(), R"("loadingPanel":"LoadingPanel",)"));
        world.frame();
        world.call("GameManager", op);
        world.advance(4.5);
        EXPECT_EQ(world.scene(), "Fixture");
        EXPECT_EQ(pref(Prefs::kLevelNumber), 5);
    }
}

// Without the boot scene no event is logged, not even the one for the level's start. The coins,
// the buttons and the fail panel still come, which places the logging behind them.
TEST(WithoutAnalytics, TheLevelPlaysAndOnlyTheLastStepsOfFailAndCompletionAreLost) {
    TestWorld::Options options;
    options.loadBoot = false;
    // One attempt wins and another fails: an attempt has one outcome.
    for (const char* op : {"callComplete", "LvlFailed"}) {
        TestWorld world(options);
        world.allowErrors();
        world.prefs().setInt(Prefs::kLevelNumber, 4);
        world.openJson(gameplayFixture());
        world.frame();
        EXPECT_TRUE(world.shown("Croc0"));
        world.call("GameManager", op);
        world.advance(1.1);
        if (std::string(op) == "callComplete") {
            EXPECT_EQ(world.prefs().getInt(Prefs::kCoinCollect), 300);
            EXPECT_TRUE(world.shown("CompleteBtns"));
        } else {
            EXPECT_TRUE(world.shown("FailPanel"));
        }
        EXPECT_TRUE(world.events().empty()) << op;
        // Exactly one error is expected, and it must name the operation: the set-up raises none of
        // its own. The assertion also guards the access to the first error below.
        ASSERT_EQ(world.errors().size(), 1u) << op;
        EXPECT_NE(world.errors()[0].find(std::string("GameManager.") + op), std::string::npos)
            << world.errors()[0];
    }
}

}  // namespace
}  // namespace mf::test
