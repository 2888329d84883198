/*
 * Opens the MainMenu and GamePlay scenes and checks their wiring: buttons against the operations
 * of their targets, sounds against the known clips, and level buttons against the level table and
 * the brief texts. ShippedScene gathers a scene's objects through walk, and its tests run once per
 * scene name. The level list test reads the menu alone, first the briefs and then the buttons that
 * must quote them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TestWorld.h"
#include "engine/core/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Sound.h"
#include "gameplay/LevelTable.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"

namespace mf {
namespace {

void walk(const SceneObject& at, std::vector<SceneObject>& all) {
    all.push_back(at);
    for (int32_t i = 0; i < at.childCount(); ++i) walk(at.child(i), all);
}

class ShippedScene : public testing::TestWithParam<const char*> {
protected:
    // Every object of the scene, shown or not.
    std::vector<SceneObject> everything(TestWorld& world) {
        world.prefs().setInt("levelNumber", 1);
        world.open(GetParam());
        std::vector<SceneObject> all;
        for (const auto& root : world.engine().scene()->roots()) walk(SceneObject(root), all);
        return all;
    }
};

// A button bound to an operation nothing has would only trace a failure when pressed.
TEST_P(ShippedScene, EveryButtonCallsAnOperationItsTargetHas) {
    TestWorld world;
    int buttons = 0;
    for (const SceneObject& at : everything(world)) {
        const auto* button = at.find<Button>();
        if (!button) continue;
        ++buttons;
        // A button without a valid target is checked against its own object. One component with
        // the operation is enough.
        SceneObject target = button->target().valid() ? button->target() : at;
        bool found = false;
        for (const auto& component : target.node().components()) {
            found = found || Operations::has(*component, button->op());
        }
        EXPECT_TRUE(found) << at.id() << ": no \"" << button->op() << "\" on " << target.id();
    }
    // With no button in the scene the loop would pass without having checked anything.
    EXPECT_GT(buttons, 0);
}

TEST_P(ShippedScene, EverySoundNamesAClipTheGameHas) {
    TestWorld world;
    for (const SceneObject& at : everything(world)) {
        if (const auto* sound = at.find<Sound>()) {
            EXPECT_TRUE(isSoundClip(sound->clip())) << at.id() << ": " << sound->clip();
        }
    }
}
// The level list's hint of each level is its task and the prey of its brief, both as the
// level itself shows them.
TEST(LevelList, EachLevelButtonHintsItsTaskAndItsBrief) {
    TestWorld world;
    world.open("MainMenu");
    std::vector<SceneObject> all;
    for (const auto& root : world.engine().scene()->roots()) walk(SceneObject(root), all);
    std::map<std::string, std::string> briefs;
    for (const SceneObject& at : all) {
        if (at.id().rfind("Brief", 0) == 0) briefs[at.id()] = TextLabel(at).text();
    }
    std::set<int32_t> levels;
    for (const SceneObject& at : all) {
        const auto* button = at.find<Button>();
        if (!button || button->op() != "selectLevel") continue;
        // A button without an argument counts as level 0, which has no rule, and the assertion
        // stops the test before the rule is dereferenced below.
        const int32_t level = button->arg().value_or(0);
        ASSERT_NE(levelRule(level), nullptr) << at.id();
        levels.insert(level);
        // Indexing the map with an unknown id yields an empty string, which the next check reports
        // as a missing brief.
        const std::string brief = briefs["Brief" + std::to_string(level)];
        EXPECT_FALSE(brief.empty()) << "no brief for level " << level;
        EXPECT_EQ(button->hint(), std::string(levelRule(level)->task) + " \u00b7 " + brief) << at.id();
    }
    // The set drops repeats, so two buttons for one level cannot make up for a level without a
    // button.
    EXPECT_EQ(levels.size(), static_cast<size_t>(kLevelCount));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedScene, testing::Values("MainMenu", "GamePlay"), worded());

}  // namespace
}  // namespace mf
