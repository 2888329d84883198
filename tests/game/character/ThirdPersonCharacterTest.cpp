/*
 * Exercises ThirdPersonCharacter mostly by calling Move and onAnimatorMove directly and reading
 * the result from its animator, body and capsule. The basic scene has no input component, so
 * between those calls only physics and animation run; tests that need Move on every step add a
 * CharacterInput. Move settles the grounded and crouching state that onAnimatorMove and the clip
 * choice then rely on, so it comes first. The water, attack and prey flags are static and shared
 * by all crocodiles, while the rest belongs to the component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CrocodileFixture.h"
#include "TestWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "platform/AppServices.h"
#include "platform/Context.h"
#include "platform/GameTime.h"

namespace mf {
namespace {

using testing::crocodileScene;

class CrocodileTest : public ::testing::Test {
protected:
    // The default settling time puts the crocodile at rest on the ground. Airborne tests start at
    // height 6 and pass 0.05, in which it falls only about a centimetre, so it is still well clear
    // of the ground.
    void open(const std::string& extras = "", const std::string& components = "",
              const std::string& position = "[0, 0, 0]", double settle = 0.3) {
        world.openJson(crocodileScene(extras, components, position));
        world.advance(settle);
    }
    // These accessors look the component up on each call, so they follow the scene that open()
    // loaded and must not be used before it.
    ThirdPersonCharacter& croc() { return world.component<ThirdPersonCharacter>("Croc"); }
    Animator& own() { return world.component<Animator>("Croc"); }
    Body& body() { return world.component<Body>("Croc"); }
    CapsuleShape& capsule() { return world.component<CapsuleShape>("Croc"); }
    std::string playing() { return world.component<ModelAnimator>("Model").playing(); }
    // The step comes from the component's own context, so expected values use the same duration as
    // the code under test.
    float stepSeconds() { return croc().context().time().deltaTime(); }

    TestWorld world;
};

TEST(LeadingLeg, FollowsTheCyclePositionWithItsOffset) {
    struct Case {
        float normalizedTime, offset, leg;
    };
    // The leg depends on the fractional part of time plus offset: below 0.5 gives 1, from 0.5 on
    // gives -1. So 1.25 + 0.2 = 1.45 leaves 0.45 and gives 1, while -0.6 + 0.1 = -0.5 wraps to 0.5
    // and gives -1.
    const std::vector<Case> cases = {
        {0.1f, 0.2f, 1.0f},    {0.3f, 0.2f, -1.0f},  // exactly half a cycle
        {0.25f, 0.25f, -1.0f}, {1.25f, 0.2f, 1.0f},  {2.9f, 0.2f, 1.0f},
        {0.7f, 0.2f, -1.0f},   {-0.3f, 0.2f, -1.0f},  // -0.1 wraps to 0.9
        {-0.6f, 0.1f, -1.0f},  {-0.8f, 0.2f, 1.0f},  {0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThirdPersonCharacter::leadingLeg(c.normalizedTime, c.offset), c.leg)
            << c.normalizedTime << " + " << c.offset;
    }
}

TEST_F(CrocodileTest, SetUpShowsTheChosenModelAndKeepsTheStandingCapsule) {
    open();
    EXPECT_TRUE(world.shown("Model"));
    EXPECT_TRUE(croc().model().sameAs(world.object("Model")));
    // One Move without input refreshes the ground check, and must not alter the capsule.
    croc().Move({}, false, false);
    EXPECT_TRUE(croc().isGrounded());
    EXPECT_FLOAT_EQ(capsule().height(), 1.0f);
}

TEST_F(CrocodileTest, LongMovesAreCutToLengthOneAndShortOnesKept) {
    open();
    struct Case {
        Vec3 move;
        float forward, turn;
    };
    // The move (1.2, 1.6) has length 2 and becomes (0.6, 0.8), so forward is 0.8 and turn about
    // 0.64 radians. The move (0.3, 0.4) has length 0.5 and stays, giving the same turn with
    // forward 0.4. Straight back gives a turn of pi.
    const std::vector<Case> cases = {
        {{0, 0, 1.5f}, 1.0f, 0.0f},
        {{0, 0, 0.5f}, 0.5f, 0.0f},
        {{0, 0, 1.0f}, 1.0f, 0.0f},
        {{1.2f, 0, 1.6f}, 0.8f, std::atan2(0.6f, 0.8f)},
        {{0.3f, 0, 0.4f}, 0.4f, std::atan2(0.3f, 0.4f)},
        {{0, 0, -0.5f}, -0.5f, std::atan2(0.0f, -0.5f)},
        {{-3.0f, 0, 0}, 0.0f, std::atan2(-1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        // Each Move turns the crocodile, and the move is read in its own frame, so the heading is
        // reset for every case.
        croc().object().setEulerAngles({0, 0, 0});
        croc().Move(c.move, false, false);
        EXPECT_NEAR(croc().forwardAmount(), c.forward, 1e-5f) << c.move.x << "," << c.move.z;
        EXPECT_NEAR(croc().turnAmount(), c.turn, 1e-5f) << c.move.x << "," << c.move.z;
        // The extra turn: between the standing and the moving rate by the forward amount.
        float rate = 180.0f + 180.0f * std::clamp(c.forward, 0.0f, 1.0f);
        // The turn in radians is multiplied directly by a rate in degrees per second. With a step
        // of 0.02, a turn of 0.64 and forward 0.8 give 0.64 * 324 * 0.02, about 4.2 degrees.
        // Adding 360 before the remainder brings left turns into the 0 to 360 range: -5.7 becomes
        // 354.3.
        float yaw = std::fmod(c.turn * rate * stepSeconds() + 360.0f, 360.0f);
        EXPECT_NEAR(croc().object().eulerAngles().y, yaw, 1e-3f) << c.move.x << "," << c.move.z;
    }
}

TEST_F(CrocodileTest, TheMoveIsTakenInTheCrocodilesOwnFrame) {
    open();
    croc().object().setEulerAngles({0, 90, 0});  // facing world +x
    // World +x is straight ahead after the quarter turn, so it has to come out as pure forward
    // with no turn.
    croc().Move({1, 0, 0}, false, false);
    EXPECT_NEAR(croc().forwardAmount(), 1.0f, 1e-5f);
    EXPECT_NEAR(croc().turnAmount(), 0.0f, 1e-5f);
}

// One row of the clip table. The prey entries point at static flags to raise, so a row can name
// none, one or several.
struct StateCase {
    const char* name;
    bool moving, swim, attack;
    std::vector<bool*> prey;
    const char* state;
};

// The parameter comes in through WithParamInterface because CrocodileTest already derives from
// Test; TestWithParam would bring in that base a second time.
class ModelStateTest : public CrocodileTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ModelStateTest, ThePlayedStateFollowsMotionWaterAttackAndPrey) {
    const StateCase& c = GetParam();
    open();
    // A value other than 1 shows whether the multiplier reached the animator: it applies when
    // moving on the ground, and at rest the speed is 1.
    croc().m_AnimSpeedMultiplier = 1.3f;
    ThirdPersonCharacter::Swim = c.swim;
    ThirdPersonCharacter::attack = c.attack;
    for (bool* flag : c.prey) *flag = true;
    // No frame runs between raising the flags and this call, so the clip checked below follows
    // from a single Move.
    croc().Move({0, 0, c.moving ? 1.0f : 0.0f}, false, false);
    ASSERT_TRUE(croc().isGrounded());
    EXPECT_EQ(playing(), c.state);
    EXPECT_FLOAT_EQ(own().speed(), c.moving ? 1.3f : 1.0f);
}

using TPC = ThirdPersonCharacter;
// At rest prey wins over both water and attack, and any one flag is enough. In motion prey is
// ignored. A bite outranks swimming, but its clip differs: biteLow when resting in water, walkBite
// when moving in it or anywhere on land.
INSTANTIATE_TEST_SUITE_P(
    Flags, ModelStateTest,
    ::testing::Values(StateCase{"RestOnLand", false, false, false, {}, "idleStand_0"},
                      StateCase{"RestBiting", false, false, true, {}, "walkBite"},
                      StateCase{"RestInWater", false, true, false, {}, "swim_5"},
                      StateCase{"RestBitingInWater", false, true, true, {}, "biteLow"},
                      StateCase{"RestEating", false, false, false, {&TPC::zebra}, "Take 001_4"},
                      StateCase{"RestEatingInWaterBiting", false, true, true, {&TPC::goat}, "Take 001_4"},
                      StateCase{
                          "RestEatingTwo", false, false, false, {&TPC::hiphop, &TPC::cow}, "Take 001_4"},
                      StateCase{"RestEatingLast", false, false, false, {&TPC::goat}, "Take 001_4"},
                      StateCase{"RestEatingFirst", false, false, false, {&TPC::hiphop}, "Take 001_4"},
                      StateCase{"Walking", true, false, false, {}, "walk_0"},
                      StateCase{"WalkingBiting", true, false, true, {}, "walkBite"},
                      StateCase{"Swimming", true, true, false, {}, "swim_5"},
                      StateCase{"SwimmingBiting", true, true, true, {}, "walkBite"},
                      StateCase{"WalkingWhileEating", true, false, false, {&TPC::man1}, "walk_0"},
                      StateCase{"SwimmingWhileEating", true, true, false, {&TPC::stag}, "swim_5"},
                      StateCase{"BitingWhileEating", true, false, true, {&TPC::tabi}, "walkBite"}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(CrocodileTest, AirborneFeedsTheVerticalSpeedAndLeavesTheLegAlone) {
    open("", "", "[0, 6, 0]", 0.05);
    // On the ground a forward move of 1 would write 1 or -1 here, so 0.375 surviving proves that
    // the airborne path does not touch it.
    own().setFloat("JumpLeg", 0.375f);
    body().setVelocity({0, 3, 0});
    croc().Move({0, 0, 1}, false, false);
    EXPECT_FALSE(croc().isGrounded());
    EXPECT_FALSE(own().applyRootMotion());
    // Compared with the body's present speed instead of the 3 set above, so the check does not
    // depend on Move leaving that speed unchanged.
    EXPECT_FLOAT_EQ(own().getFloat("Jump"), body().velocity().y);
    EXPECT_FLOAT_EQ(own().getFloat("JumpLeg"), 0.375f);
    EXPECT_FALSE(own().getBool("OnGround"));
    EXPECT_EQ(playing(), "idleStand_0");  // moving in the air is not moving on the ground
    EXPECT_FLOAT_EQ(own().speed(), 1.0f);
    EXPECT_FLOAT_EQ(croc().groundCheckDistance(), 0.01f);  // rising

    // The short ground check while rising keeps the ground just left from being found again.
    // Falling first restores 0.2, so the third step shows a real change back to 0.01 and not a
    // leftover value.
    body().setVelocity({0, -2, 0});
    croc().Move({}, false, false);
    EXPECT_FLOAT_EQ(croc().groundCheckDistance(), 0.2f);  // falling: the set-up length again
    body().setVelocity({0, 0, 0});
    croc().Move({}, false, false);
    EXPECT_FLOAT_EQ(croc().groundCheckDistance(), 0.01f);  // level counts as rising
}

TEST_F(CrocodileTest, GroundedSetsTheLegFromTheCycle) {
    open();
    croc().Move({0, 0, 0.5f}, false, false);
    ASSERT_TRUE(croc().isGrounded());
    // No frame passes after Move, so the cycle position read here is the one it used. With forward
    // at 0.5 the parameter is 0.5 or -0.5.
    float leg = ThirdPersonCharacter::leadingLeg(own().normalizedTime(), croc().m_RunCycleLegOffset);
    EXPECT_FLOAT_EQ(own().getFloat("JumpLeg"), leg * 0.5f);
    EXPECT_TRUE(own().applyRootMotion());
    EXPECT_TRUE(own().getBool("OnGround"));
}

TEST_F(CrocodileTest, ExtraGravityInTheAirScalesWithTheMultiplier) {
    for (float multiplier : {1.0f, 2.0f, 3.5f}) {
        TestWorld air;
        // CharacterInput is added so that Move, which supplies the extra gravity, runs on each
        // step. From height 40 even the strongest setting falls only about 6 units in the 0.6
        // seconds, so the ground is never reached.
        air.openJson(crocodileScene("", R"(, { "type": "CharacterInput" })", "[0, 40, 0]"));
        air.component<ThirdPersonCharacter>("Croc").m_GravityMultiplier = multiplier;
        air.advance(0.1);
        float before = air.component<Body>("Croc").velocity().y;
        air.advance(0.5);
        float after = air.component<Body>("Croc").velocity().y;
        // Falling makes the speed more negative, hence before minus after. A multiplier of 2
        // should give 19.62 per second, within 5 percent.
        EXPECT_NEAR((before - after) / 0.5f, 9.81f * multiplier, 0.05f * 9.81f * multiplier) << multiplier;
    }
}

TEST_F(CrocodileTest, AJumpNeedsGroundNoCrouchAndTheGroundedState) {
    struct Case {
        const char* name;
        bool crouch, airborne, crouchedState, jumps;
    };
    // Each failing row breaks exactly one condition, so no two of them can hide each other.
    const std::vector<Case> cases = {
        {"plain", false, false, false, true},
        {"crouch held", true, false, false, false},
        {"in the air", false, true, false, false},
        {"animator crouching", false, false, true, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.openJson(crocodileScene("", "", c.airborne ? "[0, 6, 0]" : "[0, 0, 0]"));
        w.advance(c.airborne ? 0.05 : 0.3);
        auto& controller = w.component<ThirdPersonCharacter>("Croc");
        auto& animator = w.component<Animator>("Croc");
        auto& jumper = w.component<Body>("Croc");
        if (c.crouchedState) {
            // The animator needs time to leave its Grounded state after a crouch. The jump is then
            // tried with crouch released, so it is the state that blocks it and not the button.
            controller.Move({}, true, false);
            w.advance(0.2);
            ASSERT_NE(animator.currentState(), "Grounded") << c.name;
        } else if (!c.airborne) {
            ASSERT_EQ(animator.currentState(), "Grounded") << c.name;
        }
        // Sideways speed is set to show that a jump replaces only the vertical part. No frame
        // follows, so a refused jump leaves y at exactly 0.
        jumper.setVelocity({1.5f, 0.0f, -0.5f});
        controller.Move({}, c.crouch, true);
        Vec3 v = jumper.velocity();
        EXPECT_FLOAT_EQ(v.y, c.jumps ? controller.m_JumpPower : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(v.x, 1.5f) << c.name;
        EXPECT_FLOAT_EQ(v.z, -0.5f) << c.name;
        // Leaving the ground takes effect within the same Move, without waiting for a physics
        // step.
        if (c.jumps) {
            EXPECT_FALSE(controller.isGrounded());
            EXPECT_FALSE(animator.applyRootMotion());
            EXPECT_FLOAT_EQ(controller.groundCheckDistance(), 0.1f);
        }
    }
}

TEST_F(CrocodileTest, RootMotionBecomesVelocityOnlyOnTheGroundInATimedStep) {
    open();
    croc().m_MoveSpeedMultiplier = 1.5f;
    croc().Move({0, 0, 1}, false, false);
    // A frame has to run so that the animator has moved and has a displacement to convert.
    world.frame();
    ASSERT_TRUE(croc().isGrounded());
    body().setVelocity({0.25f, -1.0f, 0.5f});
    croc().onAnimatorMove();
    // Displacement times multiplier over step time: 0.04 in a step of 0.02 becomes 0.04 * 1.5 /
    // 0.02 = 3 units per second. The vertical speed stays with physics, so falling is not
    // cancelled.
    Vec3 expected = own().deltaPosition() * 1.5f / stepSeconds();
    EXPECT_FLOAT_EQ(body().velocity().x, expected.x);
    EXPECT_FLOAT_EQ(body().velocity().z, expected.z);
    EXPECT_FLOAT_EQ(body().velocity().y, -1.0f);

    // With time stopped the step is 0 and the division has no meaning, so the velocity has to stay
    // as it was.
    croc().context().app().setTimeScale(0.0f);
    world.frame();
    ASSERT_EQ(stepSeconds(), 0.0f);
    body().setVelocity({0.25f, -1.0f, 0.5f});
    croc().onAnimatorMove();
    EXPECT_EQ(body().velocity(), (Vec3{0.25f, -1.0f, 0.5f}));
}

TEST_F(CrocodileTest, AirborneRootMotionLeavesThePhysicsVelocity) {
    open("", "", "[0, 6, 0]", 0.05);
    // This Move records that there is no ground, which is what onAnimatorMove goes by.
    croc().Move({0, 0, 1}, false, false);
    body().setVelocity({0.25f, -1.0f, 0.5f});
    croc().onAnimatorMove();
    EXPECT_EQ(body().velocity(), (Vec3{0.25f, -1.0f, 0.5f}));
}

// A thin roof whose underside is just above the standing capsule, within reach of the
// headroom test.
const char* kRoof = R"({ "id": "Roof", "position": [0, 1.15, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [4, 0.1, 4] } ] })";
// A roof low enough that only a crouched crocodile fits under it, parked far away.
const char* kLowRoof = R"({ "id": "LowRoof", "position": [30, 0.75, 30],
    "components": [ { "type": "Collider", "shape": "box", "size": [4, 0.1, 4] } ] })";

TEST_F(CrocodileTest, AnObstacleAboveMakesAStandingCrocodileCrouchWithoutShrinking) {
    // The underside is at 1.10, a gap of 0.1 above the standing capsule's top at 1.0.
    open(kRoof);
    croc().Move({}, false, false);
    EXPECT_TRUE(croc().isCrouching());
    EXPECT_TRUE(own().getBool("Crouch"));
    // Only a crouch asked for on the ground halves the capsule; the headroom test alone sets the
    // crouching state and leaves the size.
    EXPECT_FLOAT_EQ(capsule().height(), 1.0f);
    EXPECT_EQ(capsule().center(), (Vec3{0, 0.5f, 0}));
}

TEST_F(CrocodileTest, ACrouchedCrocodileStaysSmallUnderARoofAndStandsWhenClear) {
    // The underside is at 0.70, between the crouched height of 0.5 and the standing 1.0. Starting
    // far away lets the crocodile crouch in the open first.
    open(kLowRoof);
    croc().Move({}, true, false);
    EXPECT_TRUE(croc().isCrouching());
    EXPECT_FLOAT_EQ(capsule().height(), 0.5f);
    // The centre is halved along with the height, so the capsule's bottom stays at 0 and the
    // crocodile keeps touching the ground.
    EXPECT_EQ(capsule().center(), (Vec3{0, 0.25f, 0}));
    croc().Move({}, true, false);  // already crouched: no second halving
    EXPECT_FLOAT_EQ(capsule().height(), 0.5f);

    // A moved collider takes its new place at the next physics step.
    world.object("LowRoof").setPosition({0, 0.75f, 0});
    world.advance(0.05);
    // Crouch is released here, so only the roof can be what keeps it low.
    croc().Move({}, false, false);
    EXPECT_TRUE(croc().isCrouching());
    EXPECT_FLOAT_EQ(capsule().height(), 0.5f);

    world.object("LowRoof").setPosition({30, 0.75f, 30});
    world.advance(0.05);
    croc().Move({}, false, false);
    EXPECT_FALSE(croc().isCrouching());
    EXPECT_FALSE(own().getBool("Crouch"));
    EXPECT_FLOAT_EQ(capsule().height(), 1.0f);
    EXPECT_EQ(capsule().center(), (Vec3{0, 0.5f, 0}));
}

TEST_F(CrocodileTest, CrouchInTheAirDoesNotShrinkAndLeavingTheGroundStandsUp) {
    open("", "", "[0, 6, 0]", 0.05);
    croc().Move({}, true, false);
    EXPECT_FALSE(croc().isGrounded());
    EXPECT_FALSE(croc().isCrouching());
    EXPECT_FLOAT_EQ(capsule().height(), 1.0f);

    TestWorld ground;
    ground.openJson(crocodileScene(""));
    ground.advance(0.3);
    auto& controller = ground.component<ThirdPersonCharacter>("Croc");
    controller.Move({}, true, false);
    ASSERT_FLOAT_EQ(ground.component<CapsuleShape>("Croc").height(), 0.5f);
    // Lifted without a frame, so the next Move is the first to notice the missing ground. Although
    // crouch is still asked for, the full height has to return.
    controller.object().setPosition({0, 6, 0});
    controller.Move({}, true, false);
    EXPECT_FALSE(controller.isGrounded());
    EXPECT_FALSE(controller.isCrouching());
    EXPECT_FLOAT_EQ(ground.component<CapsuleShape>("Croc").height(), 1.0f);
}

TEST_F(CrocodileTest, AMissingPartStopsMoveAtThatStepAndIsReported) {
    // Errors are allowed before loading, because set-up itself already reports one. The crocodile
    // here has no body, capsule or animator.
    world.allowErrors();
    world.openJson(R"({ "scene": "Broken", "objects": [
      { "id": "Croc", "components": [
        { "type": "ThirdPersonCharacter", "Crocodile": ["Model"] }, { "type": "CharacterInput" } ],
        "children": [ { "id": "Model", "active": false,
          "components": [ { "type": "ModelAnimator", "rig": "crocodile" } ] } ] } ] })");
    world.advance(0.1);
    // Set-up showed the model before it looked for the missing animator.
    EXPECT_TRUE(world.shown("Model"));
    ASSERT_FALSE(world.errors().empty());
    // The count is kept to compare with, since how many steps fit in the time does not matter,
    // only that reports go on.
    size_t afterFirst = world.errors().size();
    world.advance(0.1);
    EXPECT_GT(world.errors().size(), afterFirst);  // every step tries Move again
    EXPECT_NE(world.errors().back().find("ThirdPersonCharacter"), std::string::npos);
}

TEST_F(CrocodileTest, AStoredNumberWithoutAModelIsReportedAndTheCrocodileStillMoves) {
    world.allowErrors();
    // The scene lists a single model, so 3 is past its end. The number has to be stored before
    // open(), as set-up reads it.
    world.prefs().setInt("CurrentPlayer", 3);
    open("", R"(, { "type": "CharacterInput" })");
    EXPECT_FALSE(world.shown("Model"));
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_NE(world.errors().front().find("no crocodile model for number 3"), std::string::npos);
    world.advance(0.2);
    // The count staying at one shows that the report belongs to set-up and is not repeated by each
    // Move.
    EXPECT_EQ(world.errors().size(), 1u);
    EXPECT_TRUE(croc().isGrounded());
}

}  // namespace
}  // namespace mf
