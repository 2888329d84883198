// Checkpoints of the first level as shipped: the one the crocodile walks into is where a
// respawn brings it back; a prey wandering through takes none.
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayWorld.h"

namespace mf::test {
namespace {

class CheckPointTest : public GameplayWorld {
protected:
    void SetUp() override {
        enterShipped(1);
        ASSERT_TRUE(world.click("lvlStart"));
    }
};

TEST_F(CheckPointTest, ACheckpointTheCrocodileWalksIntoIsWhereItComesBack) {
    SceneObject croc = world.object("Croc0");
    Vec3 checkpoint = world.object("L1Check1").position();
    Vec3 start = world.object("Start1").position();
    ASSERT_GT(std::hypot(checkpoint.x - start.x, checkpoint.z - start.z), 3.0f);

    croc.setPosition(checkpoint + Vec3{0.0f, 0.05f, 0.0f});
    world.advance(0.2);
    croc.setPosition(start + Vec3{0.0f, 0.05f, 0.0f});
    world.advance(0.2);
    world.call("GameManager", "respawnPlayer");
    world.frame();
    expectStandsAt("Croc0", checkpoint);
}

TEST_F(CheckPointTest, OnlyTheCrocodileTakesACheckpointNotAPreyWanderingThrough) {
    Vec3 checkpoint = world.object("L1Check1").position();
    world.object("L1Man11").setPosition(checkpoint);
    world.advance(0.2);

    world.object("Croc0").setPosition({0.0f, -14.0f, 0.0f});
    world.advance(0.2);
    ASSERT_TRUE(world.click("respawnPlayer"));
    world.frame();
    expectStandsAt("Croc0", world.object("Start1").position());
}

}  // namespace
}  // namespace mf::test
