/*
 * Plays named states on rig animators inside a small test world and checks the state reported, the
 * seconds it has run and the lines that reach the trace. The fixture opens one inline scene
 * holding a rig with an explicit start state, one left to its rig's default and one on an inactive
 * object. Tests ask for a state with play(), move time on through the world, then read the
 * animator back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/anim/RigAnimator.h"
#include "platform/Errors.h"

namespace mf {
namespace {

class RigAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<TestWorld>();
        world_->openJson(R"({ "scene": "RigTest", "objects": [
            { "id": "Model", "components": [ { "type": "ModelAnimator", "rig": "crocodile", "state": "walk_0" } ] },
            { "id": "Zebra", "components": [ { "type": "ModelAnimator", "rig": "prey" } ] },
            { "id": "Hidden", "active": false,
              "components": [ { "type": "ModelAnimator", "rig": "crocodile", "state": "idleStand_0" } ] } ] })");
    }
    RigAnimator& model() { return world_->component<RigAnimator>("Model"); }

    std::unique_ptr<TestWorld> world_;
};

TEST_F(RigAnimatorTest, StartsInItsStateAndTracesEachStart) {
    EXPECT_EQ(model().playing(), "walk_0");
    EXPECT_EQ(world_->component<RigAnimator>("Zebra").playing(), "idle");  // the rig's own start
    EXPECT_TRUE(world_->traced(R"(play Model "walk_0")"));
    model().play("Take 001_4");
    EXPECT_EQ(model().playing(), "Take 001_4");
    EXPECT_TRUE(world_->traced(R"(play Model "Take 001_4")"));
}

TEST_F(RigAnimatorTest, SameStateGoesOnAndANewOneRestarts) {
    world_->advance(0.5);
    float played = model().stateSeconds();
    EXPECT_GT(played, 0.4f);
    size_t lines = world_->trace().size();
    // Asking for the state already playing must be a no-op: the clock keeps its exact value and no
    // second play line is traced.
    model().play("walk_0");
    EXPECT_EQ(model().stateSeconds(), played);
    EXPECT_EQ(world_->trace().size(), lines);
    model().play("swim_5");
    EXPECT_EQ(model().stateSeconds(), 0.0f);
    world_->advance(0.25);
    EXPECT_NEAR(model().stateSeconds(), 0.25f, 0.02f);
}

TEST_F(RigAnimatorTest, StateAskedForWhileHiddenSurvivesTheShowing) {
    auto& hidden = world_->component<RigAnimator>("Hidden");
    // The request comes before the object has ever been active, so it has to replace the state
    // named in the scene rather than be overwritten when the object is shown.
    hidden.play("Take 001_4");
    world_->object("Hidden").setActive(true);
    world_->frame();
    EXPECT_EQ(hidden.playing(), "Take 001_4");
    EXPECT_FALSE(world_->traced(R"(play Hidden "idleStand_0")"));
}

TEST_F(RigAnimatorTest, UnknownStateThrowsAndLeavesThePlayingOne) {
    EXPECT_THROW(model().play("dance"), GameError);
    EXPECT_EQ(model().playing(), "walk_0");
}

TEST_F(RigAnimatorTest, GroupPoseFollowsTheClip) {
    world_->advance(0.2);
    // The expected angle uses the animator's own clock, so it holds whatever the frames add up to.
    // At t = 0.2 the phase is 1.885 radians and the leg stands near 26.6 degrees.
    float t = model().stateSeconds();
    // The front left leg swings 28 degrees at 1.5 cycles a second; the right one opposite.
    Pose left = model().groupPose("legFL");
    Pose right = model().groupPose("legFR");
    EXPECT_NEAR(left.rotation.x, 28.0f * std::sin(2.0f * 3.14159265f * 1.5f * t), 1e-3);
    EXPECT_NEAR(right.rotation.x, -left.rotation.x, 1e-3);
    EXPECT_EQ(model().groupPose("jaw").rotation, Vec3{});  // walking leaves the jaw shut
    EXPECT_THROW(model().groupPose("wing"), GameError);
    EXPECT_EQ(model().groups().size(), 8u);
}

}  // namespace
}  // namespace mf
