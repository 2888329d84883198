/*
 * Compares two physics queries, dropBall and a downward sphereCast, over the ground of levels 1 to
 * 25. Each test opens its level, lets it run for a second and builds a PathGrid whose probe lambda
 * asks both queries at a cell. The lambda adds to counters in the test body, so the totals are
 * checked only after the survey has finished.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "app/autoplay/LevelGround.h"
#include "app/autoplay/PathGrid.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "gameplay/LevelManager.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

class AutoplayGround : public ::testing::TestWithParam<int> {};

// The map's quick answer from bounds must be the sweep's answer on every cell it surveys,
// with the prey and the crocodile where they stand once the level has begun.
TEST_P(AutoplayGround, DroppedBallMeetsWhatTheSweepMeetsOnEveryCell) {
    int level = GetParam();
    TestWorld world;
    world.prefs().setInt("levelNumber", level);
    world.prefs().setInt("CurrentPlayer", 0);
    world.open("GamePlay");
    world.advance(1.0);
    ASSERT_TRUE(LevelManager::instance.exists());
    LevelManager& levels = LevelManager::instance.get();
    PhysicsWorld& physics = engineContext(levels).physicsWorld();
    const SceneObject self = levels.player;
    // Level numbers start at 1 and the list at 0, so level 25 uses entry 24.
    MapSquare square = groundSquare(levels.levels.at(level - 1), 1.0f, 60.0f);

    int cells = 0;
    int ground = 0;
    int disagreements = 0;
    PathGrid map(square.centre, square.halfSize, 1.0f, [&](float x, float z) {
        Vec3 top{x, GroundDrop::kFrom, z};
        SceneObject quick = physics.dropBall(top, GroundDrop::kRadius, GroundDrop::kDepth, self);
        CastHit swept =
            physics.sphereCast(top, GroundDrop::kRadius, {0.0f, -1.0f, 0.0f}, GroundDrop::kDepth, self);
        ++cells;
        // Two misses agree; if either query hits, both must hit the same object.
        bool same = quick.valid() == swept.object.valid() && (!quick.valid() || quick.sameAs(swept.object));
        // Every mismatch is counted, but only the first five are printed.
        if (!same && ++disagreements <= 5) {
            ADD_FAILURE() << "at (" << x << ", " << z << ") the quick answer is "
                          << (quick.valid() ? quick.id() : "nothing") << ", the sweep's "
                          << (swept.object.valid() ? swept.object.id() : "nothing");
        }
        bool open = quick.valid() && quick.find<Terrain>() != nullptr;
        if (open) ++ground;
        return open;
    });
    // One call surveys a limited number of cells and returns false while some remain.
    while (!map.survey(1000)) {
    }
    EXPECT_EQ(disagreements, 0) << "of " << cells << " cells";
    // Without this, two queries that both miss everywhere would pass as full agreement.
    EXPECT_GT(ground, cells / 4) << "a level is mostly open ground";
}

// Range leaves out its end value, so the last level is 25.
INSTANTIATE_TEST_SUITE_P(EveryLevel, AutoplayGround, ::testing::Range(1, 26),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace mf
