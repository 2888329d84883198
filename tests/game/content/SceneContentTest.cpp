#include <gtest/gtest.h>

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
#include "platform/PrefStore.h"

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
        SceneObject target = button->target().valid() ? button->target() : at;
        bool found = false;
        for (const auto& component : target.node().components()) {
            found = found || Operations::has(*component, button->op());
        }
        EXPECT_TRUE(found) << at.id() << ": no \"" << button->op() << "\" on " << target.id();
    }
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
INSTANTIATE_TEST_SUITE_P(Scenes, ShippedScene, testing::Values("MainMenu", "GamePlay"), worded());

}  // namespace
}  // namespace mf
