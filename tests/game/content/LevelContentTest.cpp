/*
 * Loads the GamePlay scene once per level and checks that the level's content lets it be played:
 * prey, start marker, ground, checkpoints, a catch for falls, and water. openLevel picks the level
 * through the stored preferences before the scene opens, walk visits the level's object tree, and
 * the parameterized test compares the finds with the level table. The last test gathers prey tags
 * over the levels and compares them with the tags in kPreyKinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Water.h"
#include "gameplay/CheckPoint.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTable.h"
#include "hunting/PreyKinds.h"
#include "hunting/StartEnemies.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"
#include "platform/Ui.h"
#include "wildlife/OutOfBounds.h"

namespace mf {
namespace {

// Every prey tag of the hunt.
std::set<std::string> preyTags() {
    std::set<std::string> tags;
    for (const PreyKind& kind : kPreyKinds) tags.insert(kind.tag);
    return tags;
}

// The number of people the level's task asks for: "Hunt 3 person" asks for 3.
int taskCount(int level) {
    // The rule is dereferenced unchecked, which requires a level the table holds. For "Hunt 3
    // person" the five characters of the head are cut off, and stoi reads "3 person" up to the
    // space and gives 3.
    const std::string task = levelRule(level)->task;
    const std::string head = "Hunt ";
    EXPECT_EQ(task.rfind(head, 0), 0u) << task;
    return std::stoi(task.substr(head.size()));
}

void walk(const SceneObject& at, const std::function<void(const SceneObject&)>& visit) {
    visit(at);
    for (int32_t i = 0; i < at.childCount(); ++i) walk(at.child(i), visit);
}

// The climb begins at the object's parent, so an object is not inside itself, and one without a
// parent gives false.
bool inside(const SceneObject& object, const SceneObject& ancestor) {
    for (SceneObject at = object; at.node().parentNode();) {
        at = at.parent();
        if (at.sameAs(ancestor)) return true;
    }
    return false;
}

// Both keys are stored before the scene opens so that its set-up finds them there.
void openLevel(TestWorld& world, int level, int crocodile = 0) {
    world.prefs().setInt("levelNumber", level);
    world.prefs().setInt("CurrentPlayer", crocodile);
    world.open("GamePlay");
    world.frame();
}

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, HoldsTheTasksPreyAStartOnLandOrWaterAndWaysBack) {
    const int n = GetParam();
    TestWorld world;
    openLevel(world, n);
    const std::string level = "Level" + std::to_string(n);
    ASSERT_TRUE(world.shown(level));
    SceneObject root = world.object(level);

    SceneObject start = world.object("Start" + std::to_string(n));
    ASSERT_TRUE(start.valid()) << "no start marker";
    // The markers stand apart from the levels; each over its own level's ground.
    ASSERT_FALSE(root.node().components().empty());
    // The ray runs 100 down from 50 above the marker: a marker at height 2 is probed from 52 to
    // -48. The hit object must then belong to this level's tree, since ground of another level
    // would not do.
    CastHit below = root.node().components().front()->context().physics().raycast(
        start.position() + Vec3{0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f,
        LevelManager::instance.get().player);
    ASSERT_TRUE(below.hit) << "nothing under the start marker";
    EXPECT_TRUE(inside(below.object, root)) << below.object.id() << " is not part of " << level;

    auto* listed = world.object("Enemies" + std::to_string(n)).find<StartEnemies>();
    ASSERT_NE(listed, nullptr) << "no prey list";
    const StartEnemies& enemies = *listed;
    EXPECT_EQ(enemies.Enemy.size(), taskCount(n));
    // EnemyCount is static and is checked apart from the list's own length; both must equal the
    // number in the task.
    EXPECT_EQ(StartEnemies::EnemyCount, taskCount(n));

    std::vector<SceneObject> preyVolumes;
    std::vector<SceneObject> water;
    int checkpoints = 0;
    int catches = 0;
    // One pass collects the volumes and pools and counts checkpoints and catches; the totals are
    // judged after the walk.
    walk(root, [&](const SceneObject& at) {
        if (findPreyKind(at.tag())) preyVolumes.push_back(at);
        if (at.tag() == "Swim") water.push_back(at);
        EXPECT_NE(at.tag(), "Finsish") << at.id() << ": a finish strands a crocodile with prey left";
        if (const auto* checkpoint = at.find<CheckPoint>()) {
            EXPECT_TRUE(checkpoint->marker.valid()) << at.id();
            ++checkpoints;
        }
        if (const auto* fall = at.find<OutOfBounds>()) {
            EXPECT_TRUE(fall->respawnPanel.valid()) << at.id();
            EXPECT_LT(at.position().y, -5.0f) << at.id() << " is not below the level";
            ++catches;
        }
    });
    ASSERT_EQ(static_cast<int>(preyVolumes.size()), taskCount(n));
    for (const SceneObject& prey : preyVolumes) {
        // Eating removes the volume's parent: it must be one of the listed prey.
        bool listed = false;
        // This flag hides the outer pointer of the same name, which is why the list is read
        // through enemies.
        for (const SceneObject& entry : enemies.Enemy) listed = listed || entry.sameAs(prey.parent());
        EXPECT_TRUE(listed) << prey.id() << " is not in the level's prey list";
    }
    EXPECT_GE(checkpoints, 1);
    EXPECT_EQ(catches, 1);

    if (!levelRule(n)->startsDry) {
        // In a pool or at most a few steps from its edge.
        float nearest = 1e9f;
        // Measures the flat distance from the start to the pool's rectangle, 0 when inside it.
        // With a pool 10 wide centred at x 0 and a start at x 8, outX is 8 - 5 = 3; if z lies
        // within the pool the distance is 3 and passes. If no pool has a Water component, nearest
        // stays at 1e9 and the check fails.
        for (const SceneObject& pool : water) {
            const auto* surface = pool.find<Water>();
            if (!surface) continue;
            Vec3 d = start.position() - pool.position();
            float outX = std::max(0.0f, std::fabs(d.x) - surface->size().x / 2);
            float outZ = std::max(0.0f, std::fabs(d.z) - surface->size().y / 2);
            nearest = std::min(nearest, std::hypot(outX, outZ));
        }
        EXPECT_LE(nearest, 4.0f) << "a level that keeps the water flag starts in or beside water";
    }
}
// Range leaves out its end, hence the + 1 that brings in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::Range(1, kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(LevelContent, AllTenPreyKindsAppearAcrossTheLevels) {
    std::set<std::string> seen;
    for (int n = 1; n <= kLevelCount; ++n) {
        TestWorld world;
        openLevel(world, n);
        walk(world.object("Level" + std::to_string(n)), [&](const SceneObject& at) {
            if (findPreyKind(at.tag())) seen.insert(at.tag());
        });
    }
    EXPECT_EQ(seen, preyTags());
}

}  // namespace
}  // namespace mf
