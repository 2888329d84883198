/*
 * Plays the shipped gameplay scene with its real objects and buttons, where other tests make do
 * with a small fixture. One parameterised test enters each row of the level table and compares the
 * scene with that row; the rest play short stretches of a level through timeout, replay,
 * tutorials, panels and the way home. Buttons are pressed by the name of the operation they are
 * bound to, so a click that returns false means that no such button can be pressed at that moment.
 * Two helpers read the trace for texts and times.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelTable.h"
#include "gameplay/timecontrol.h"

namespace mf::test {
namespace {

// The table's row is itself the parameter, so the expected task and time come from the same data
// as the game's rules and are not repeated here.
class ShippedLevelTest : public GameplayWorld, public ::testing::WithParamInterface<LevelRule> {};

TEST_P(ShippedLevelTest, EntersWithItsTaskItsTimeAndTheCrocodileOnItsMarker) {
    const LevelRule& c = GetParam();
    // Crocodile 1 is chosen rather than the default 0, so that ignoring the stored choice would
    // show up as Croc0 on stage.
    enterShipped(c.level, 1);
    const std::string n = std::to_string(c.level);
    EXPECT_EQ(world.text("Instructions"), c.task);
    EXPECT_EQ(world.text("LevelTimeText"), timecontrol::wholeSeconds(c.seconds));
    EXPECT_TRUE(world.shown("Level" + n));
    // Looks at a level other than the one entered: Level1 as a rule, and Level2 when level 1
    // itself is under test.
    EXPECT_FALSE(world.shown(c.level == 1 ? "Level2" : "Level1"));
    EXPECT_TRUE(world.shown("Croc1"));
    EXPECT_FALSE(world.shown("Croc0"));
    EXPECT_TRUE(world.shown("InstructionPanel"));
    EXPECT_TRUE(world.shown("TimeControl"));
    EXPECT_FALSE(world.shown("Controls"));
    EXPECT_EQ(world.events(), std::vector<std::string>{"LevelStart" + n});
    const Vec3 start = world.object("Start" + n).position();
    EXPECT_NEAR(world.object("Croc1").position().x, start.x, 0.05f);
    EXPECT_NEAR(world.object("Croc1").position().z, start.z, 0.05f);
}

// Taken straight from the table, so a new row there brings its own test and needs a Level and a
// Start object in the scene.
INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevelTest, ::testing::ValuesIn(kLevelRules),
                         [](const ::testing::TestParamInfo<LevelRule>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

using ShippedGamePlayTest = GameplayWorld;

std::vector<std::string> textsOf(const std::vector<std::string>& trace, const std::string& id) {
    std::vector<std::string> texts;
    // The closing space keeps an id from matching a longer one that begins with it. What is
    // returned still has the quotes of the trace, hence "\"10\"" in the comparison below.
    const std::string prefix = "text " + id + " ";
    for (const std::string& line : trace) {
        if (line.rfind(prefix, 0) == 0) texts.push_back(line.substr(prefix.size()));
    }
    return texts;
}

// Gives the first match only. A missing line yields -1, which lands far from the expected times
// and so fails the comparison that uses it.
double timeOf(const TestWorld& world, const std::string& lineWithoutTime) {
    for (const std::string& line : world.timedTrace()) {
        size_t space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == lineWithoutTime)
            return std::atof(line.c_str());
    }
    return -1.0;
}

TEST_F(ShippedGamePlayTest, LevelOneLeftAloneTimesOutAndFailsOnce) {
    enterShipped(1);
    const double entered = world.appTime();
    // Level 1 has 100 seconds but times out with 10 left, about 90 s after entry. The checks at 89
    // s and 91 s stand on either side of that moment.
    world.advance(89.0);
    EXPECT_FALSE(world.shown("DeadCroc0"));
    world.advance(2.0);
    EXPECT_TRUE(world.shown("DeadCroc0"));
    EXPECT_FALSE(world.shown("Croc0.Model"));
    EXPECT_FALSE(world.shown("FollowCamera"));
    EXPECT_FALSE(world.shown("TimeBar"));
    EXPECT_FALSE(world.shown("FailPanel"));
    // At 94 s the failure, due 2 s after the timeout, has happened and the dead crocodile is gone
    // again.
    world.advance(3.0);
    EXPECT_TRUE(world.shown("FailPanel"));
    EXPECT_FALSE(world.shown("DeadCroc0"));
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart1", "LevelFail1"}));

    const double timedOut = timeOf(world, "hide TimeBar") - entered;
    const double failed = timeOf(world, "event LevelFail1") - entered;
    EXPECT_NEAR(timedOut, 90.0, 0.5);
    EXPECT_NEAR(failed - timedOut, 2.0, 0.02);
    const std::vector<std::string> texts = textsOf(world.trace(), "LevelTimeText");
    // Guards the look at the last but one entry. The display goes from 10 straight to 0, without
    // the numbers between.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "\"10\"");
    EXPECT_EQ(texts.back(), "\"0\"");
    world.advance(5.0);
    EXPECT_EQ(world.events().size(), 2u) << "exactly one failure";
}

TEST_F(ShippedGamePlayTest, LevelSevenFailedThenReplayedAndWonLogsInOrder) {
    enterShipped(7);
    world.call("GameManager", "LvlFailed");
    ASSERT_TRUE(world.click("OnRestartClick"));
    // The restart waits 4 s before it loads, so this ends just after the scene has come up again.
    world.advance(4.1);
    ASSERT_EQ(world.scene(), "GamePlay");
    world.frame();
    world.call("GameManager", "callComplete");
    // The log spans both attempts, which shows that the reload started level 7 afresh and that the
    // win was not blocked by the earlier failure.
    EXPECT_EQ(world.events(),
              (std::vector<std::string>{"LevelStart7", "LevelFail7", "LevelStart7", "LevelComplete7"}));
    EXPECT_EQ(pref(Prefs::kCoinCollect), 300);
    EXPECT_EQ(world.text("CoinText"), "300");
}

// Each shown panel offers its buttons, bound by name to the controller.
TEST_F(ShippedGamePlayTest, EveryPanelsButtonsAreBoundAndWork) {
    // Level 1 is entered because its start leads through the tutorial steps; the clicks must keep
    // this order, and the controls are checked once the last step is done.
    enterShipped(1);
    ASSERT_TRUE(world.click("lvlStart"));
    ASSERT_TRUE(world.click("StartAttackTut"));
    ASSERT_TRUE(world.click("StartMap"));
    EXPECT_TRUE(world.shown("Controls"));
    ASSERT_TRUE(world.click("StartAttack"));
    ASSERT_TRUE(world.click("OnPauseClick"));
    EXPECT_TRUE(world.shown("PauseMenu"));
    ASSERT_TRUE(world.click("OnResumeClick"));
    ASSERT_TRUE(world.click("OnSettingsClicked"));
    ASSERT_TRUE(world.click("soundOff"));
    EXPECT_EQ(pref(Prefs::kSound), 0);
    ASSERT_TRUE(world.click("soundOn"));
    EXPECT_EQ(pref(Prefs::kSound), 1);
    ASSERT_TRUE(world.click("privacy"));
    ASSERT_TRUE(world.click("closeSetting"));
    // Shown by hand, so the button can be tried without first bringing about a respawn.
    world.object("RespawnPanel").setActive(true);
    ASSERT_TRUE(world.click("respawnPlayer"));
    EXPECT_FALSE(world.shown("RespawnPanel"));
    world.call("GameManager", "callComplete");
    // The panel is up but its buttons are not yet; after 1.1 s the same click works and stores
    // level 2.
    EXPECT_FALSE(world.click("OnNextClick")) << "the buttons come a second later";
    world.advance(1.1);
    EXPECT_TRUE(world.shown("NextBtn"));
    EXPECT_TRUE(world.shown("RestartBtn"));
    EXPECT_TRUE(world.shown("HomeBtn"));
    ASSERT_TRUE(world.click("OnNextClick"));
    EXPECT_EQ(pref(Prefs::kLevelNumber), 2);
}

TEST_F(ShippedGamePlayTest, LevelTwoCameraTutorialIsDismissedByItsButton) {
    // This tutorial is looked for in level 2, after the start button has been pressed.
    enterShipped(2);
    ASSERT_TRUE(world.click("lvlStart"));
    EXPECT_TRUE(world.shown("CamTutorial"));
    ASSERT_TRUE(world.click("CamTut"));
    EXPECT_FALSE(world.shown("CamTutorial"));
}

TEST_F(ShippedGamePlayTest, TheFailPanelLeadsHome) {
    enterShipped(3);
    // Failing through the controller brings up the panel at once, with no need to wait for the
    // timer.
    world.call("GameManager", "LvlFailed");
    ASSERT_TRUE(world.click("OnHomeClick"));
    world.advance(0.1);  // a background load, without the reload's 4 s wait
    EXPECT_EQ(world.scene(), "MainMenu");
}

}  // namespace
}  // namespace mf::test
