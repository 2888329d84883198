/*
 * Loads the real GamePlay and MainMenu scenes and checks that their crocodile data agree. The
 * stored player number selects one crocodile, and the same number has to lead to matching entries
 * in the lists of several components. The menu test first copies models and figures out of the
 * gameplay scene, then looks for them in the menu.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TestWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "engine/core/Mesh.h"
#include "gameplay/LevelManager.h"
#include "gameplay/timecontrol.h"
#include "hunting/PlayerCollision.h"
#include "menu/GUIManager.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"
#include "platform/Ui.h"

namespace mf {
namespace {

constexpr int kCrocodiles = 4;
// The carried-prey slots of a crocodile model, hidden at rest.
constexpr int kCarriedSlots[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Builds scene ids from the number: id(2, "Croc", ".Model") is "Croc2.Model".
std::string id(int k, const char* prefix, const char* suffix = "") {
    return prefix + std::to_string(k) + suffix;
}

// Default stream formatting drops trailing zeros and keeps six significant digits, so 12.0 becomes
// "12" and 1.6 stays "1.6". The menu's text has to be written the same way.
std::string number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// An object without a mesh gives an empty string, which then fails the comparison with an expected
// model name.
std::string modelOf(const SceneObject& object) {
    const auto* mesh = object.find<Mesh>();
    return mesh ? mesh->model() : "";
}

// Visits the object itself first, then each child's whole subtree in order.
void walk(const SceneObject& at, const std::function<void(const SceneObject&)>& visit) {
    visit(at);
    for (int32_t i = 0; i < at.childCount(); ++i) walk(at.child(i), visit);
}

class EachCrocodile : public testing::TestWithParam<int> {};

TEST_P(EachCrocodile, IsTheOneShownWithItsTwelveChildModelAndItsDeadModelInTheSharedOrder) {
    const int k = GetParam();
    TestWorld world;
    world.prefs().setInt("levelNumber", 1);
    world.prefs().setInt("CurrentPlayer", k);
    world.open("GamePlay");
    world.frame();

    for (int other = 0; other < kCrocodiles; ++other) {
        EXPECT_EQ(world.shown(id(other, "Croc")), other == k) << id(other, "Croc");
    }
    // The lists are filled separately but indexed by the same number, so a different order in one
    // of them would pair a crocodile with another's model or dead body.
    EXPECT_EQ(LevelManager::instance.get().players.at(k).id(), id(k, "Croc"));
    const auto& controller = world.component<ThirdPersonCharacter>(id(k, "Croc"));
    EXPECT_EQ(controller.Crocodile.at(k).id(), id(k, "Croc", ".Model"));
    EXPECT_EQ(world.component<PlayerCollision>(id(k, "Croc")).Enemies.at(k).id(), id(k, "Croc", ".Model"));
    EXPECT_EQ(timecontrol::instance.get().deadCroc.at(k).id(), id(k, "DeadCroc"));

    SceneObject model = world.object(id(k, "Croc", ".Model"));
    ASSERT_TRUE(world.shown(model.id()));
    // Slot 11 is the highest one read below, so at least twelve children must exist before the
    // loop.
    ASSERT_GE(model.childCount(), 12);
    for (int slot : kCarriedSlots) EXPECT_FALSE(model.child(slot).activeSelf()) << "slot " << slot;
    EXPECT_EQ(modelOf(model), "crocodile" + std::to_string(k));
    SceneObject dead = world.object(id(k, "DeadCroc"));
    ASSERT_TRUE(dead.valid());
    EXPECT_FALSE(dead.activeSelf());
    EXPECT_EQ(modelOf(dead), "deadcrocodile" + std::to_string(k));

    // Within what the controller allows, and each crocodile its own.
    EXPECT_GE(controller.m_GravityMultiplier, 1.0f);
    EXPECT_LE(controller.m_GravityMultiplier, 4.0f);
    // A zero would take away an ability: no turning, no jump, no ground speed or a frozen
    // animation.
    for (float figure :
         {controller.m_MovingTurnSpeed, controller.m_StationaryTurnSpeed, controller.m_JumpPower,
          controller.m_MoveSpeedMultiplier, controller.m_AnimSpeedMultiplier}) {
        EXPECT_GT(figure, 0.0f);
    }
}
INSTANTIATE_TEST_SUITE_P(Crocodiles, EachCrocodile, testing::Range(0, kCrocodiles), numbered("Croc"));

// Holds copies, so the figures outlive the world they were read from.
struct Figures {
    std::string model;
    std::vector<float> values;
};

TEST(CrocodileContent, TheMenuShowsEachCrocodilesOwnModelAndItsRealFigures) {
    std::vector<Figures> played;
    {
        TestWorld world;
        world.prefs().setInt("levelNumber", 1);
        world.open("GamePlay");
        for (int k = 0; k < kCrocodiles; ++k) {
            const auto& c = world.component<ThirdPersonCharacter>(id(k, "Croc"));
            played.push_back({modelOf(world.object(id(k, "Croc", ".Model"))),
                              {c.m_MovingTurnSpeed, c.m_StationaryTurnSpeed, c.m_JumpPower,
                               c.m_GravityMultiplier, c.m_MoveSpeedMultiplier, c.m_AnimSpeedMultiplier}});
        }
    }
    std::set<std::string> looks;
    // Crocodiles may share single figures; only two with all six equal collapse into one entry and
    // fail the count.
    std::set<std::vector<float>> settings;
    for (const Figures& f : played) {
        looks.insert(f.model);
        settings.insert(f.values);
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(kCrocodiles));
    EXPECT_EQ(settings.size(), static_cast<size_t>(kCrocodiles));

    TestWorld menu;
    menu.open("MainMenu");
    auto* gui = menu.object("MenuManager").find<GUIManager>();
    ASSERT_NE(gui, nullptr) << "no menu controller";
    // The sizes are asserted before the loop indexes both lists.
    ASSERT_EQ(gui->bikes.size(), kCrocodiles);
    ASSERT_EQ(gui->Specs.size(), kCrocodiles);
    for (int k = 0; k < kCrocodiles; ++k) {
        EXPECT_EQ(gui->bikes.at(k).id(), id(k, "Croc"));
        EXPECT_EQ(modelOf(gui->bikes.at(k)), played[static_cast<size_t>(k)].model) << "menu crocodile " << k;
        std::string shown;
        // Gathers all labels of the panel, one per line, so neighbouring texts cannot run together
        // into a false number. Layout and order stay free.
        walk(gui->Specs.at(k), [&](const SceneObject& at) {
            if (const auto* text = at.find<TextComponent>()) shown += text->text() + "\n";
        });
        for (float value : played[static_cast<size_t>(k)].values) {
            EXPECT_NE(shown.find(number(value)), std::string::npos)
                << "spec panel " << k << " does not show " << number(value) << ":\n"
                << shown;
        }
    }
}

}  // namespace
}  // namespace mf
