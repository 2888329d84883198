// The catch volume under the first level as shipped.
#include <gtest/gtest.h>

#include "game/gameplay/GameplayWorld.h"

namespace mf::test {
namespace {

using OutOfBoundsTest = GameplayWorld;

TEST_F(OutOfBoundsTest, FallingOffTheWorldFreezesTheCrocodileCountsAHitAndOffersARespawn) {
    enterShipped(1);
    ASSERT_TRUE(world.click("lvlStart"));
    SceneObject croc = world.object("Croc0");
    Vec3 checkpoint = world.object("L1Check1").position();
    // Touching the checkpoint first makes it the place to come back to, and the small lift sets
    // the crocodile down from just above it.
    croc.setPosition(checkpoint + Vec3{0.0f, 0.05f, 0.0f});
    world.advance(0.2);
    EXPECT_FALSE(world.shown("RespawnPanel"));

    // Far below the level, so the volume under it catches the crocodile within the next 0.2
    // seconds.
    croc.setPosition({0.0f, -14.0f, 0.0f});
    world.advance(0.2);
    EXPECT_TRUE(world.shown("RespawnPanel"));
    EXPECT_EQ(world.text("HitsCout"), "1");
    // The crocodile stays inactive until the respawn button is pressed, so the panel and the
    // frozen crocodile belong together.
    EXPECT_FALSE(croc.activeSelf());

    ASSERT_TRUE(world.click("respawnPlayer"));
    world.frame();
    EXPECT_TRUE(croc.activeSelf());
    EXPECT_FALSE(world.shown("RespawnPanel"));
    expectStandsAt("Croc0", checkpoint);
}

}  // namespace
}  // namespace mf::test
