#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "gameplay/GameManager.h"
#include "platform/Ui.h"

namespace mf::test {
namespace {

struct LevelStartCase {
    int32_t level;
    const char* task;  // nullptr: the scene's own text stays
    bool swimCleared;  // whether a Swim flag left set is cleared on entry
};

const LevelStartCase kLevelStarts[] = {
    {1, "Hunt 1 person", true},   {2, "Hunt 2 person", true},   {3, "Hunt 3 person", false},
    {4, "Hunt 2 person", false},  {5, "Hunt 3 person", true},   {6, "Hunt 3 person", true},
    {7, "Hunt 3 person", false},  {8, "Hunt 4 person", false},  {9, "Hunt 4 person", true},
    {10, "Hunt 5 person", false}, {11, "Hunt 5 person", false}, {12, "Hunt 5 person", false},
    {13, "Hunt 5 person", true},  {14, "Hunt 5 person", false}, {15, "Hunt 5 person", true},
    {16, "Hunt 3 person", true},  {17, "Hunt 3 person", false}, {18, "Hunt 4 person", false},
    {19, "Hunt 4 person", true},  {20, "Hunt 5 person", false}, {21, "Hunt 5 person", false},
    {22, "Hunt 5 person", false}, {23, "Hunt 5 person", true},  {24, "Hunt 5 person", false},
    {25, "Hunt 5 person", true},  {0, nullptr, false},          {26, nullptr, false},
};

class LevelStartTest : public GameplayWorld, public ::testing::WithParamInterface<LevelStartCase> {};

TEST_P(LevelStartTest, SetsTheTaskAndTheSwimFlagOfTheLevel) {
    const LevelStartCase& c = GetParam();
    if (c.level < 1 || c.level > 25) world.allowErrors();  // no level objects to show
    ThirdPersonCharacter::Swim = true;
    enterFixture(c.level);
    EXPECT_EQ(world.text("Instructions"), c.task ? c.task : "Hunt every prey");
    EXPECT_EQ(ThirdPersonCharacter::Swim, !c.swimCleared);
    EXPECT_TRUE(world.shown("InstructionPanel"));
    EXPECT_FALSE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Controls"));
    EXPECT_EQ(world.component<AnimationComponent>("StartBtn").enabled(), c.level == 1);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelStartTest, ::testing::ValuesIn(kLevelStarts));

using GameManagerStartTest = GameplayWorld;

TEST_F(GameManagerStartTest, LevelOneStartsWithTheTutorialUntilATutorialStepEndsIt) {
    enterFixture(1);
    world.call("GameManager", "lvlStart");
    EXPECT_FALSE(world.shown("InstructionPanel"));
    EXPECT_TRUE(world.shown("Tutrial"));
    EXPECT_TRUE(world.shown("AttackTut"));
    EXPECT_FALSE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Controls"));

    world.call("GameManager", "StartAttackTut");
    EXPECT_FALSE(world.shown("AttackTut"));
    EXPECT_TRUE(world.shown("MapTut"));
    EXPECT_FALSE(world.shown("Controls"));

    world.call("GameManager", "StartMap");
    EXPECT_FALSE(world.shown("Tutrial"));
    EXPECT_TRUE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("MiniMap"));
}

struct TutorialStep {
    const char* op;
    const char* panel;    // the step's own panel, hidden by it
    bool cameraTutorial;  // whether the step leads on to the camera tutorial
};

class TutorialStepTest : public GameplayWorld, public ::testing::WithParamInterface<TutorialStep> {};

TEST_P(TutorialStepTest, EndsTheLevelOneTutorialWithControlsAndMap) {
    const TutorialStep& step = GetParam();
    enterFixture(1);
    world.call("GameManager", "lvlStart");
    world.object(step.panel).setActive(true);
    world.call("GameManager", step.op);
    EXPECT_FALSE(world.shown(step.panel));
    EXPECT_FALSE(world.shown("Tutrial"));
    EXPECT_TRUE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("MiniMap"));
    EXPECT_EQ(world.object("CamTutorial").activeSelf(), step.cameraTutorial);
}

INSTANTIATE_TEST_SUITE_P(EndingSteps, TutorialStepTest,
                         ::testing::Values(TutorialStep{"StartWalk", "WalkTut", false},
                                           TutorialStep{"StartHealth", "Health", true},
                                           TutorialStep{"StartMap", "MapTut", false}));

TEST_F(GameManagerStartTest, LevelTwoShowsTheCameraTutorialOverPlay) {
    enterFixture(2);
    world.call("GameManager", "lvlStart");
    EXPECT_TRUE(world.shown("CamTutorial"));
    EXPECT_TRUE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Tutrial"));
    world.call("GameManager", "CamTut");
    EXPECT_FALSE(world.shown("CamTutorial"));
}

TEST_F(GameManagerStartTest, OtherLevelsStartStraightIntoPlay) {
    enterFixture(7);
    world.call("GameManager", "lvlStart");
    EXPECT_FALSE(world.shown("InstructionPanel"));
    EXPECT_TRUE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Tutrial"));
    EXPECT_FALSE(world.shown("CamTutorial"));
}

TEST_F(GameManagerStartTest, AMissingTaskTextDoesNotStopTheSetUp) {
    world.allowErrors();
    ThirdPersonCharacter::Swim = true;
    world.prefs().setInt(Prefs::kLevelNumber, 1);
    world.openJson(without(gameplayFixture(), R"("Instructions":"Instructions",)"));
    world.frame();
    EXPECT_FALSE(ThirdPersonCharacter::Swim);
    EXPECT_TRUE(world.component<AnimationComponent>("StartBtn").enabled());
}

}  // namespace
}  // namespace mf::test
