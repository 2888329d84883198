/*
 * Plays the shipped first level and checks the volumes the crocodile can enter: a checkpoint that
 * becomes its respawn place, and the one far below that catches a fall. Each test opens the level,
 * puts objects straight into a volume, and advances 0.2 seconds so that the contact is noticed. It
 * then respawns and compares where the crocodile stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"
#include "platform/Ui.h"

namespace mf {
namespace {

// The first level as shipped, with its checkpoint and the catch volume under it.
void openLevelOne(TestWorld& world) {
    world.prefs().setInt("levelNumber", 1);
    world.prefs().setInt("CurrentPlayer", 0);
    world.open("GamePlay");
    ASSERT_TRUE(world.click("lvlStart"));
}

// Height is left out, since only the spot on the ground tells the checkpoint from the start.
void expectStandsAt(TestWorld& world, const char* crocodile, Vec3 where) {
    Vec3 at = world.object(crocodile).position();
    EXPECT_NEAR(at.x, where.x, 0.05f);
    EXPECT_NEAR(at.z, where.z, 0.05f);
}

TEST(Volumes, ACheckpointTheCrocodileWalksIntoIsWhereItComesBack) {
    TestWorld world;
    openLevelOne(world);
    SceneObject croc = world.object("Croc0");
    Vec3 checkpoint = world.object("L1Check1").position();
    Vec3 start = world.object("Start1").position();
    // The two places must lie well apart, or standing at one could pass for standing at the other.
    ASSERT_GT(std::hypot(checkpoint.x - start.x, checkpoint.z - start.z), 3.0f);

    croc.setPosition(checkpoint + Vec3{0.0f, 0.05f, 0.0f});
    world.advance(0.2);
    // Back to the start before respawning, so that ending up at the checkpoint cannot be the
    // result of never having left it.
    croc.setPosition(start + Vec3{0.0f, 0.05f, 0.0f});
    world.advance(0.2);
    world.call("GameManager", "respawnPlayer");
    world.frame();
    expectStandsAt(world, "Croc0", checkpoint);
}

TEST(Volumes, FallingOffTheWorldFreezesTheCrocodileCountsAHitAndOffersARespawn) {
    TestWorld world;
    openLevelOne(world);
    SceneObject croc = world.object("Croc0");
    Vec3 checkpoint = world.object("L1Check1").position();
    croc.setPosition(checkpoint + Vec3{0.0f, 0.05f, 0.0f});
    world.advance(0.2);
    EXPECT_FALSE(world.shown("RespawnPanel"));

    croc.setPosition({0.0f, -14.0f, 0.0f});
    world.advance(0.2);
    EXPECT_TRUE(world.shown("RespawnPanel"));
    EXPECT_EQ(world.text("HitsCout"), "1");
    EXPECT_FALSE(croc.activeSelf());

    ASSERT_TRUE(world.click("respawnPlayer"));
    world.frame();
    EXPECT_TRUE(croc.activeSelf());
    EXPECT_FALSE(world.shown("RespawnPanel"));
    expectStandsAt(world, "Croc0", checkpoint);
}

TEST(Volumes, OnlyTheCrocodileTakesACheckpointNotAPreyWanderingThrough) {
    TestWorld world;
    openLevelOne(world);
    Vec3 checkpoint = world.object("L1Check1").position();
    // The prey is put into the checkpoint while the crocodile has touched none. If any object
    // could take it, the respawn would lead there instead of to Start1.
    world.object("L1Man11").setPosition(checkpoint);
    world.advance(0.2);

    world.object("Croc0").setPosition({0.0f, -14.0f, 0.0f});
    world.advance(0.2);
    ASSERT_TRUE(world.click("respawnPlayer"));
    world.frame();
    expectStandsAt(world, "Croc0", world.object("Start1").position());
}

}  // namespace
}  // namespace mf
