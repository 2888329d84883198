/*
 * Checks how a level begins: the set-up when the scene opens, then lvlStart, which closes the
 * instruction panel and leads into the tutorial or straight into play. Level 1 holds back controls
 * and map until a tutorial step ends it, level 2 lays the camera tutorial over play, and level 7
 * stands for a start without either. Task text and swim flag are compared with the level table.
 */
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelTable.h"
#include "platform/Ui.h"

namespace mf::test {
namespace {

// Every level number, and one on each side with no level.
class LevelStartTest : public GameplayWorld, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LevelStartTest, SetsTheTaskAndTheSwimFlagOfTheLevel) {
    const int32_t level = GetParam();
    const LevelRule* rule = levelRule(level);
    if (!rule) world.allowErrors();  // no level objects to show
    // The flag is static and outlives a world, so it is set here rather than taken from the case
    // before. The set-up clears it for a level that starts dry and otherwise leaves it true, also
    // for a number without a rule.
    ThirdPersonCharacter::Swim = true;
    enterFixture(level);
    EXPECT_EQ(world.text("Instructions"), rule ? rule->task : "Hunt every prey") << "the scene's text stays";
    EXPECT_EQ(ThirdPersonCharacter::Swim, !(rule && rule->startsDry));
    EXPECT_TRUE(world.shown("InstructionPanel"));
    EXPECT_FALSE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Controls"));
    // The start button is animated on level 1 alone.
    EXPECT_EQ(world.component<AnimationComponent>("StartBtn").enabled(), level == 1);
}

// Range leaves out its end: with 25 levels it runs from 0 to 26, one number beyond the table on
// either side.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelStartTest, ::testing::Range(0, kLevelCount + 2),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Level" + std::to_string(info.param);
                         });

using GameManagerStartTest = GameplayWorld;

TEST_F(GameManagerStartTest, LevelOneStartsWithTheTutorialUntilATutorialStepEndsIt) {
    enterFixture(1);
    world.call("GameManager", "lvlStart");
    EXPECT_FALSE(world.shown("InstructionPanel"));
    EXPECT_TRUE(world.shown("Tutrial"));
    EXPECT_TRUE(world.shown("AttackTut"));
    EXPECT_FALSE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Controls"));

    // The attack step leads on to the map step and does not start play yet; controls and map
    // appear when StartMap ends the tutorial.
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
    // Starting the level opens the attack panel, not this one. It is shown by hand so that the
    // step has something to hide.
    world.object(step.panel).setActive(true);
    world.call("GameManager", step.op);
    EXPECT_FALSE(world.shown(step.panel));
    EXPECT_FALSE(world.shown("Tutrial"));
    EXPECT_TRUE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("MiniMap"));
    // Of the three steps, StartHealth alone opens the camera tutorial.
    EXPECT_EQ(world.object("CamTutorial").activeSelf(), step.cameraTutorial);
}

INSTANTIATE_TEST_SUITE_P(EndingSteps, TutorialStepTest,
                         ::testing::Values(TutorialStep{"StartWalk", "WalkTut", false},
                                           TutorialStep{"StartHealth", "Health", true},
                                           TutorialStep{"StartMap", "MapTut", false}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(GameManagerStartTest, LevelTwoShowsTheCameraTutorialOverPlay) {
    enterFixture(2);
    world.call("GameManager", "lvlStart");
    EXPECT_TRUE(world.shown("CamTutorial"));
    EXPECT_TRUE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("Tutrial"));
    // Play already runs under the camera tutorial, and this call has just the tutorial to close.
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

// The field that names the task label is cut out, and the set-up must carry on past it.
TEST_F(GameManagerStartTest, AMissingTaskTextDoesNotStopTheSetUp) {
    world.allowErrors();
    ThirdPersonCharacter::Swim = true;
    world.prefs().setInt(Prefs::kLevelNumber, 1);
    world.openJson(without(gameplayFixture(), R"("Instructions":"Instructions",)"));
    world.frame();
    // Level 1 starts dry, so the flag set to true above turns false only if the set-up went on
    // without the label. The button's animation confirms it a second time.
    EXPECT_FALSE(ThirdPersonCharacter::Swim);
    EXPECT_TRUE(world.component<AnimationComponent>("StartBtn").enabled());
}

}  // namespace
}  // namespace mf::test
