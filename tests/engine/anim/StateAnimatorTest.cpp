/*
 * Drives the crocodile's animator controller by stepping the physics world's animation directly,
 * with no frames in between, and checks states, normalised time, root movement and damped
 * parameters. Tests set parameters first and then call animate(), since the state is compared
 * after a step has taken them up. A parameterised fixture reuses the same scene to run a table of
 * single-step movements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Errors.h"

namespace mf {
namespace {

constexpr float kStep = 0.02f;

// The crocodile's own animator on an object turned to face +x.
class StateAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<TestWorld>();
        // A turn of 90 degrees about y points the model's forward +z along world +x, so movement
        // that ignored the object's rotation would show up on the wrong axis.
        world_->openJson(R"({ "scene": "AnimatorTest", "objects": [
            { "id": "Croc", "rotation": [0, 90, 0],
              "components": [ { "type": "Animator", "controller": "crocodile" } ] } ] })");
    }
    StateAnimator& animator() { return world_->component<StateAnimator>("Croc"); }
    PhysicsWorld& physics() { return engineContext(animator()).physicsWorld(); }
    // Runs whole steps of dt seconds; a dt of 0 is allowed and must leave time where it is.
    void animate(int steps, float dt = kStep) {
        for (int n = 0; n < steps; ++n) physics().animate(dt);
    }

    std::unique_ptr<TestWorld> world_;
};

TEST_F(StateAnimatorTest, ParametersFollowTheGroundAndCrouchRules) {
    StateAnimator& a = animator();
    EXPECT_EQ(a.currentState(), "Grounded");
    // Each row starts from the state the row before it left, so the order of the table matters.
    // Crouch counts only on the ground: {false, true} gives Airborne, and landing with it still
    // set goes straight to Crouching.
    struct Step {
        bool onGround;
        bool crouch;
        const char* state;
    } road[] = {
        {true, true, "Crouching"},  {true, true, "Crouching"}, {false, true, "Airborne"},
        {false, false, "Airborne"}, {true, true, "Crouching"}, {true, false, "Grounded"},
        {false, false, "Airborne"}, {true, false, "Grounded"},
    };
    for (const auto& s : road) {
        a.setBool("OnGround", s.onGround);
        a.setBool("Crouch", s.crouch);
        animate(1);
        EXPECT_EQ(a.currentState(), s.state) << s.onGround << s.crouch;
        EXPECT_EQ(a.getBool("OnGround"), s.onGround);
    }
    // An unknown name throws, and so does a known name used with the wrong type: OnGround is a
    // bool and cannot be set as a float.
    EXPECT_THROW(a.setBool("Swim", true), GameError);
    EXPECT_THROW(a.setFloat("OnGround", 1.0f), GameError);
    EXPECT_THROW(a.getFloat("Speed"), GameError);
}

TEST_F(StateAnimatorTest, NormalisedTimeCountsCyclesAtThePlaybackSpeed) {
    StateAnimator& a = animator();
    animate(25);  // half a second of a one-second cycle
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4);
    // Changing the speed scales only the time still to come. The 0.5 cycles already played stay,
    // and 50 steps of 0.02 s at double speed add 2, giving 2.5.
    a.setSpeed(2.0f);
    animate(50);
    EXPECT_NEAR(a.normalizedTime(), 2.5f, 1e-3);
    a.setBool("OnGround", false);
    // All ten steps count toward the new state, the one that switches to it included: 10 * 0.02 *
    // 2 / 0.8 = 0.5 cycles.
    animate(10);  // a new state starts from 0; the airborne cycle is 0.8 s
    EXPECT_NEAR(a.normalizedTime(), 10 * kStep * 2.0f / 0.8f, 1e-4);
    animate(3, 0.0f);
    EXPECT_NEAR(a.normalizedTime(), 10 * kStep * 2.0f / 0.8f, 1e-4);
}

struct MotionCase {
    const char* name;
    // Speeds between the two known points are interpolated: 0.75 lies halfway from 0.5 to 1, so it
    // gives (1.6 + 3.5) / 2 = 2.55 units a second. Values below 0 move nothing, as the Backward
    // case shows.
    float forward;
    // A quarter of this is the bend in radians, and it does not depend on dt. Turn 2 bends the
    // step by 0.5, so a length of 0.07 becomes about 0.0614 along x and 0.0336 along z, with the
    // sign of z set by the direction.
    float turn;
    float speed;
    // When false the reported movement is zero even though the state itself would move the root.
    bool rootMotion;
    float dt;
    Vec3 expected;  // the root's movement in one step
};

class StateAnimatorMotionTest : public StateAnimatorTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(StateAnimatorMotionTest, RootMovesAlongTheFacingScaledAndTurned) {
    const MotionCase& c = GetParam();
    StateAnimator& a = animator();
    a.setFloat("Forward", c.forward);
    a.setFloat("Turn", c.turn);
    a.setSpeed(c.speed);
    a.setApplyRootMotion(c.rootMotion);
    // One step is enough, because deltaPosition() reports the movement of the latest step and not
    // a running total.
    animate(1, c.dt);
    Vec3 d = a.deltaPosition();
    EXPECT_NEAR(d.x, c.expected.x, 1e-5);
    EXPECT_NEAR(d.y, c.expected.y, 1e-5);
    EXPECT_NEAR(d.z, c.expected.z, 1e-5);
}

// The crocodile walks 3.5 units a second at Forward 1 and 1.6 at 0.5; its path bends by
// a quarter of Turn. The object faces +x, so a bend to the right heads toward -z.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateAnimatorMotionTest,
    ::testing::Values(MotionCase{"FullForward", 1.0f, 0.0f, 1.0f, true, kStep, {3.5f * kStep, 0, 0}},
                      MotionCase{"HalfForward", 0.5f, 0.0f, 1.0f, true, kStep, {1.6f * kStep, 0, 0}},
                      MotionCase{"BetweenPoints", 0.75f, 0.0f, 1.0f, true, kStep, {2.55f * kStep, 0, 0}},
                      MotionCase{"Backward", -1.0f, 0.0f, 1.0f, true, kStep, {0, 0, 0}},
                      MotionCase{"DoubleSpeed", 1.0f, 0.0f, 2.0f, true, kStep, {7.0f * kStep, 0, 0}},
                      MotionCase{"TurnRight",
                                 1.0f,
                                 2.0f,
                                 1.0f,
                                 true,
                                 kStep,
                                 {3.5f * kStep * std::cos(0.5f), 0, -3.5f * kStep* std::sin(0.5f)}},
                      MotionCase{"TurnLeft",
                                 1.0f,
                                 -2.0f,
                                 1.0f,
                                 true,
                                 kStep,
                                 {3.5f * kStep * std::cos(0.5f), 0, 3.5f * kStep* std::sin(0.5f)}},
                      MotionCase{"ZeroStep", 1.0f, 0.0f, 1.0f, true, 0.0f, {0, 0, 0}},
                      MotionCase{"RootMotionOff", 1.0f, 0.0f, 1.0f, false, kStep, {0, 0, 0}},
                      MotionCase{"Stopped", 0.0f, 1.0f, 1.0f, true, kStep, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateAnimatorTest, DampedSetMovesTowardTheTargetOverSteps) {
    StateAnimator& a = animator();
    float previous = 0.0f;
    for (int n = 0; n < 10; ++n) {
        // The last two arguments are the damping time and the time passed. Ten calls cover 0.2 s,
        // twice the damping time, and the value must climb on each call without reaching the
        // target.
        a.setFloat("Forward", 1.0f, 0.1f, kStep);
        float now = a.getFloat("Forward");
        EXPECT_GT(now, previous);
        EXPECT_LT(now, 1.0f);
        previous = now;
    }
    EXPECT_GT(previous, 0.8f);
    // With no time passed a damped set changes nothing, while the two-argument form below jumps to
    // its value at once.
    a.setFloat("Forward", 1.0f, 0.1f, 0.0f);
    EXPECT_EQ(a.getFloat("Forward"), previous);
    a.setFloat("Forward", 0.25f);
    EXPECT_EQ(a.getFloat("Forward"), 0.25f);
}

TEST_F(StateAnimatorTest, InactiveAnimatorDoesNotAdvance) {
    StateAnimator& a = animator();
    animate(10);
    float before = a.normalizedTime();
    world_->object("Croc").setActive(false);
    animate(10);
    EXPECT_EQ(a.normalizedTime(), before);
    // Showing the object again resumes the cycle instead of restarting it: 0.2 before the pause
    // plus 0.2 after it, with the steps in between left out.
    world_->object("Croc").setActive(true);
    animate(10);
    EXPECT_NEAR(a.normalizedTime(), before + 10 * kStep, 1e-4);
}

}  // namespace
}  // namespace mf
