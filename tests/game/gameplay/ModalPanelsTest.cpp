// While the pause, settings, complete or failed panel is shown, the gameplay buttons
// beneath it do nothing, however they are pressed; the panel's own buttons work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "engine/core/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/ModalPanels.h"

namespace mf::test {
namespace {

struct PanelCase {
    const char* panel;
    const char* opens;   // the controller's operation that shows it
    const char* inside;  // an operation of a button on the panel
};

class ModalPanelTest : public GameplayWorld, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ModalPanelTest, HoldsTheButtonsBeneath) {
    const PanelCase& c = GetParam();
    enterShipped(4);
    ASSERT_TRUE(world.click("lvlStart"));
    world.call("GameManager", c.opens);
    world.advance(1.1);  // the complete panel's buttons come a second late
    ASSERT_TRUE(world.shown(c.panel));
    const size_t seen = world.trace().size();

    EXPECT_FALSE(world.click("OnSettingsClicked"));
    EXPECT_FALSE(world.click("StartAttack"));
    EXPECT_FALSE(world.engine().pressShortcut("attack"));
    world.component<Button>("SettingsBtn").press();
    world.component<Button>("PauseBtn").press();
    EXPECT_FALSE(ModalPanels::pressable(world.object("AttackBtn").node()));
    world.advance(2.0);
    const std::vector<std::string> lines = world.trace();
    for (size_t i = seen; i < lines.size(); ++i) {
        EXPECT_NE(lines[i], "show SettingsPanel") << c.panel;
        EXPECT_NE(lines[i], "show PauseMenu") << c.panel;
        EXPECT_NE(lines[i], "hide SettingsPanel") << c.panel;
    }
    EXPECT_FALSE(ThirdPersonCharacter::attack);
    EXPECT_TRUE(world.click(c.inside)) << c.panel;
}

INSTANTIATE_TEST_SUITE_P(Panels, ModalPanelTest,
                         ::testing::Values(PanelCase{"PauseMenu", "OnPauseClick", "OnResumeClick"},
                                           PanelCase{"SettingsPanel", "OnSettingsClicked", "closeSetting"},
                                           PanelCase{"LevelCompleteMenu", "callComplete", "OnHomeClick"},
                                           PanelCase{"FailPanel", "LvlFailed", "OnHomeClick"}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.panel; });

using ModalPanelsTest = GameplayWorld;

// Escape presses the topmost of the pause, resume and back shortcuts: paused, the pause
// button beneath the menu no longer takes one, and the menu's resume does.
TEST_F(ModalPanelsTest, EscapeWhilePausedResumes) {
    enterShipped(4);
    ASSERT_TRUE(world.click("lvlStart"));
    ASSERT_TRUE(world.engine().pressShortcut("pause"));
    ASSERT_TRUE(world.shown("PauseMenu"));
    EXPECT_FALSE(world.engine().pressShortcut("pause"));
    EXPECT_TRUE(world.engine().pressShortcut("resume"));
    EXPECT_FALSE(world.shown("PauseMenu"));
    EXPECT_TRUE(world.shown("TimeControl"));
}

// Two modal panels at once: the one drawn last holds the buttons, the other's included.
TEST_F(ModalPanelsTest, TheLastPanelShownHoldsTheOnesBeneathIt) {
    enterShipped(4);
    ASSERT_TRUE(world.click("lvlStart"));
    world.call("GameManager", "OnPauseClick");
    world.call("GameManager", "LvlFailed");
    EXPECT_FALSE(world.click("OnResumeClick"));
    EXPECT_FALSE(ModalPanels::pressable(world.object("PauseMenuRestart").node()));
    EXPECT_TRUE(ModalPanels::pressable(world.object("FailPanelRestart").node()));
    EXPECT_TRUE(world.click("OnRestartClick"));
    EXPECT_TRUE(world.shown("LoadingPanel"));
}

}  // namespace
}  // namespace mf::test
