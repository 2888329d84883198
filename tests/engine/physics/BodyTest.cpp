/*
 * Runs small JSON scenes through the physics world and checks how bodies move, land, turn and
 * respond to game code. A test loads a scene through the fixture, changes bodies by way of their
 * components or scene objects, advances in fixed steps, and compares positions and velocities with
 * values worked out by hand. Several scenes turn gravity off so that a single effect can be
 * measured. The capsule sizing test instead drives two worlds side by side and demands identical
 * bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CaseName.h"
#include "PhysicsFixture.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/RigidBody.h"
#include "platform/Errors.h"

namespace mf::testing {
namespace {

using BodyTest = PhysicsFixture;

// Builds the part of a test's name that tells its vector apart from the others; googletest refuses
// duplicate names within a suite.
std::string vectorName(const Vec3& v) {
    return "X" + numberName(v.x) + "Y" + numberName(v.y) + "Z" + numberName(v.z);
}

// Ends without a comma, so it can be loaded alone or placed after another object whose text ends
// with one.
const char* kBall = R"({ "id": "Ball", "position": [0, 10, 0],
    "components": [ { "type": "Body", "mass": 1 }, { "type": "Collider", "shape": "sphere", "radius": 0.5 } ] })";

// sceneFields is raw JSON and needs its own trailing comma when it is not empty. The empty text
// stands for a scene that names no gravity and must get -9.81 on y.
struct GravityCase {
    const char* sceneFields;
    Vec3 gravity;
};

class BodyGravityTest : public PhysicsFixture, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(BodyGravityTest, BallFallsUnderTheScenesGravity) {
    load(kBall, GetParam().sceneFields);
    Vec3 g = GetParam().gravity;
    EXPECT_EQ(physics().gravity(), g);
    steps(50);
    // One second of semi-implicit Euler steps: the ball gains g each second and travels
    // g/2 plus one step's worth.
    Vec3 v = component<RigidBody>("Ball").velocity();
    EXPECT_NEAR(v.x, g.x, 1e-3);
    EXPECT_NEAR(v.y, g.y, 1e-3);
    EXPECT_NEAR(v.z, g.z, 1e-3);
    Vec3 p = object("Ball").position();
    // With 50 steps of 0.02 s the speed after step n is g * 0.02 * n, so the distances add up to g
    // * 0.0004 * 1275, or 0.51 g. For -9.81 that is a drop of 5.0031, from 10 to 4.9969.
    Vec3 expected = Vec3{0, 10, 0} + g * (0.5f + 0.5f * kStep);
    EXPECT_NEAR(p.x, expected.x, 1e-3);
    EXPECT_NEAR(p.y, expected.y, 1e-3);
    EXPECT_NEAR(p.z, expected.z, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Gravity, BodyGravityTest,
                         ::testing::Values(GravityCase{"", {0, -9.81f, 0}},
                                           GravityCase{R"("gravity": [0, -20, 0],)", {0, -20, 0}},
                                           GravityCase{R"("gravity": [3, 0, -1],)", {3, 0, -1}},
                                           GravityCase{R"("gravity": [0, 0, 0],)", {0, 0, 0}}),
                         [](const auto& info) { return "Gravity" + vectorName(info.param.gravity); });

TEST_F(BodyTest, BallComesToRestOnAGroundBox) {
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and a ball of radius 0.5 rests
    // with its centre at 0.5.
    load(std::string(R"({ "id": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "Collider", "shape": "box", "size": [20, 1, 20] } ] },)") +
         kBall);
    // Four seconds: the fall of 9.5 units takes about 1.4, and the rest is time to settle.
    steps(200);
    EXPECT_NEAR(object("Ball").position().y, 0.5f, 0.02f);
    EXPECT_NEAR(component<RigidBody>("Ball").velocity().y, 0.0f, 0.05f);
}

// More resting contacts than the world keeps ready-made room for: every ball still lands and
// stays on the ground.
TEST_F(BodyTest, ABusyWorldPastItsContactPoolsStillHoldsEveryBody) {
    constexpr int kSide = 25;  // 625 balls, each with its own contact with the ground
    std::string objects = R"({ "id": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "Collider", "shape": "box", "size": [80, 1, 80] } ] })";
    for (int i = 0; i < kSide * kSide; ++i) {
        char ball[256];
        // Balls stand 3 apart from -36 to 36, inside the ground's -40 to 40, so with a diameter of
        // 1 they meet the ground and not one another. They start 0.2 above rest. The leading comma
        // joins each one to the objects before it.
        std::snprintf(
            ball, sizeof ball,
            R"(, { "id": "Ball%d", "position": [%d, 0.7, %d], "components": [ { "type": "Body", "mass": 1 },
                      { "type": "Collider", "shape": "sphere", "radius": 0.5 } ] })",
            i, (i % kSide) * 3 - 36, (i / kSide) * 3 - 36);
        objects += ball;
    }
    load(objects);
    steps(60);
    for (int i = 0; i < kSide * kSide; ++i) {
        const std::string id = "Ball" + std::to_string(i);
        // Stops at the first ball out of place, where an EXPECT could print hundreds of failures.
        ASSERT_NEAR(object(id).position().y, 0.5f, 0.02f) << id;
    }
}

// A fast body stops at the surface it meets rather than a whole step's travel inside it:
// a crocodile's capsule landing from a jump must keep its feet above the ground.
TEST_F(BodyTest, AFastCapsuleLandsOnTheSurfaceInsteadOfSinkingIntoIt) {
    struct Case {
        const char* ground;
        float surface;
    };
    // surface is the height at x = z = 0, where the capsule comes down: 0 for the box, and 1 + 1 =
    // 2 for the top of the sphere.
    const std::vector<Case> grounds = {
        {R"({ "id": "Ground", "position": [0, -0.5, 0],
              "components": [ { "type": "Collider", "shape": "box", "size": [20, 1, 20] } ] })",
         0.0f},
        {R"({ "id": "Ground", "position": [0, 1, 0],
              "components": [ { "type": "Collider", "shape": "sphere", "radius": 1 } ] })",
         2.0f},
    };
    for (const Case& ground : grounds) {
        // At 30 units a second a body covers 0.6 in one step, far more than the 0.05 it may sink.
        for (float speed : {4.0f, 10.0f, 18.0f, 30.0f}) {
            // Height 1 with its centre at 0.5 puts the capsule's bottom at the object's origin, so
            // position().y is the height of the feet.
            load(std::string(ground.ground) + R"(, { "id": "Croc", "position": [0, 6, 0],
                "components": [ { "type": "Body", "mass": 1, "freezeRotation": true },
                                { "type": "Capsule", "height": 1, "radius": 0.25, "center": [0, 0.5, 0] } ] })");
            RigidBody& body = component<RigidBody>("Croc");
            body.setVelocity({0, -speed, 0});
            // The lowest point is followed through all steps, because a body that sank in and was
            // pushed out again would pass a check of the final height alone.
            float lowest = object("Croc").position().y;
            for (int n = 0; n < 60; ++n) {
                step();
                lowest = std::min(lowest, object("Croc").position().y);
            }
            EXPECT_GT(lowest, ground.surface - 0.05f) << "at " << speed << " onto " << ground.surface;
            EXPECT_NEAR(object("Croc").position().y, ground.surface, 0.02f) << speed;
        }
    }
}

// A crocodile crouching and standing up again, as its controller sizes the capsule every
// step, over hills and into a crate: sized through one call it moves to the bit as sized
// through two, height and then centre.
TEST(CapsuleSizeTest, OneCallMovesTheBodyAsHeightThenCentreDo) {
    const char* scene = R"({ "scene": "PhysicsTest", "objects": [
        { "id": "Ground", "components": [ { "type": "Terrain", "size": [30, 3, 30], "resolution": 17,
              "seed": 4, "hills": 5 } ] },
        { "id": "Crate", "position": [3, 3, 4],
          "components": [ { "type": "Body", "mass": 2 }, { "type": "Collider", "shape": "box", "size": [1, 1, 1] } ] },
        { "id": "Croc", "position": [-4, 4, -3],
          "components": [ { "type": "Body", "mass": 1, "freezeRotation": true },
                          { "type": "Capsule", "height": 1, "radius": 0.3, "center": [0, 0.537, 0] } ] } ] })";
    TestWorld twice;
    TestWorld once;
    twice.openJson(scene);
    once.openJson(scene);
    // Reaches a world's physics through the Croc's body, so that both worlds can be stepped
    // directly with the same 0.02.
    auto physicsOf = [](TestWorld& world) -> PhysicsWorld& {
        return engineContext(world.component<RigidBody>("Croc")).physicsWorld();
    };
    // Compares bits because == would accept 0.0 against -0.0, a difference that later steps could
    // carry on.
    auto same = [](Vec3 a, Vec3 b) {
        return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z);
    };
    for (int step = 0; step < 300; ++step) {
        // Crouches for steps 0 to 3 and stands for steps 4 to 8 of every nine, so the size changes
        // in both directions again and again, in the air and on the ground.
        const bool crouched = step % 9 < 4;
        const float height = crouched ? 0.5f : 1.0f;
        // The centre is halved together with the height: 0.537 / 2 = 0.2685.
        const Vec3 center{0, crouched ? 0.2685f : 0.537f, 0};
        for (TestWorld* world : {&twice, &once}) {
            RigidBody& body = world->component<RigidBody>("Croc");
            Vec3 velocity = body.velocity();
            // Only the horizontal speed is replaced; keeping y leaves the fall and the landing to
            // the physics.
            body.setVelocity({1.5f, velocity.y, 1.8f});
            CapsuleShape& capsule = world->component<CapsuleShape>("Croc");
            // This is the one place where the two worlds are treated differently. Velocity, sizing
            // and step must otherwise follow the same order, or a mismatch would say nothing about
            // the sizing calls.
            if (world == &twice) {
                capsule.setHeight(height);
                capsule.setCenter(center);
            } else {
                capsule.setHeightAndCenter(height, center);
            }
            physicsOf(*world).step(0.02f);
        }
        // The crate is compared too, as a change in how the capsule pushes it would show there.
        for (const char* id : {"Croc", "Crate"}) {
            ASSERT_TRUE(same(twice.object(id).position(), once.object(id).position()))
                << id << " step " << step;
            ASSERT_TRUE(
                same(twice.component<RigidBody>(id).velocity(), once.component<RigidBody>(id).velocity()))
                << id << " step " << step;
        }
    }
    // The last step is 299, and 299 % 9 = 2, so the run ends crouched.
    EXPECT_EQ(once.component<CapsuleShape>("Croc").height(), 0.5f);
    EXPECT_EQ(once.component<CapsuleShape>("Croc").center(), (Vec3{0, 0.2685f, 0}));
    // From x = -4, 1.5 units a second for six seconds would cover 9 units if unhindered. Staying
    // below 0 would mean that the hills and the crate were hardly tested.
    EXPECT_GT(once.object("Croc").position().x, 0.0f) << "it went somewhere";
    // The joint setter refuses a height of zero with an error of its own.
    EXPECT_THROW(once.component<CapsuleShape>("Croc").setHeightAndCenter(0.0f, {0, 0, 0}), GameError);
}

TEST_F(BodyTest, KinematicBodyKeepsItsPlaceAndRestartsFromRest) {
    load(kBall);
    RigidBody& body = component<RigidBody>("Ball");
    steps(25);
    // Half a second of falling gives about -4.9, so the body has a real speed to lose when it
    // turns kinematic.
    ASSERT_LT(body.velocity().y, -4.0f);
    body.setKinematic(true);
    Vec3 held = object("Ball").position();
    // Both the speed and the force are given while the body is held. They must have no effect now,
    // nor be saved up for the release.
    body.setVelocity({5, 5, 5});
    body.addForce({0, 1000, 0});
    steps(25);
    EXPECT_EQ(object("Ball").position(), held);
    EXPECT_EQ(body.velocity(), Vec3{});
    EXPECT_TRUE(body.kinematic());

    body.setKinematic(false);
    // One step from rest gives -9.81 * 0.02 = -0.1962. A remembered fall would show as about -5
    // and a stored force as about 20 more.
    step();
    // Released, it falls from rest: one step of gravity, nothing of the speed it had.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep, 1e-4);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-6);
    EXPECT_LT(object("Ball").position().y, held.y);
}

class BodyForceTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(BodyForceTest, ForceActsForOneStepDividedByTheMass) {
    float mass = GetParam();
    load(R"({ "id": "Ball", "components": [ { "type": "Body", "mass": )" + std::to_string(mass) +
             R"( }, { "type": "Collider", "shape": "sphere", "radius": 0.5 } ] })",
         R"("gravity": [0, 0, 0],)");
    RigidBody& body = component<RigidBody>("Ball");
    // Gravity is off, so the change in speed is force / mass * step: for mass 4, x gains 10 / 4 *
    // 0.02 = 0.05.
    body.addForce({10, 0, -4});
    step();
    EXPECT_NEAR(body.velocity().x, 10.0f / mass * kStep, 1e-5);
    EXPECT_NEAR(body.velocity().z, -4.0f / mass * kStep, 1e-5);
    Vec3 after = body.velocity();
    // A second step without a new force must leave the speed alone, which shows that the force was
    // used up by the first.
    step();
    EXPECT_NEAR(body.velocity().x, after.x, 1e-6);
    EXPECT_NEAR(body.velocity().z, after.z, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Masses, BodyForceTest, ::testing::Values(0.5f, 1.0f, 4.0f), numbered("Mass"));

TEST_F(BodyTest, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
    load(kBall, R"("gravity": [0, 0, 0],)");
    RigidBody& body = component<RigidBody>("Ball");
    body.setVelocity({1, 0, 0});
    step();
    // Moved between steps, the body has to start from the new place. One step at speed 1 then
    // takes x from -30 to -29.98.
    object("Ball").setPosition({-30, 4, 2});
    step();
    EXPECT_NEAR(object("Ball").position().x, -30.0f + kStep, 1e-4);
    EXPECT_NEAR(object("Ball").position().y, 4.0f, 1e-4);
    EXPECT_NEAR(body.position().z, 2.0f, 1e-4);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5);
}

class BodyTurnTest : public PhysicsFixture, public ::testing::WithParamInterface<Vec3> {};

TEST_P(BodyTurnTest, FreeBodyWritesBackTheRotationItWasGiven) {
    Vec3 e = GetParam();
    char rotation[96];
    std::snprintf(rotation, sizeof rotation, "[%g, %g, %g]", e.x, e.y, e.z);
    // The sides of the box differ, there is no gravity and no spin is given, so any turn seen
    // afterwards comes from converting the rotation there and back.
    load(
        std::string(R"({ "id": "Ball", "rotation": )") + rotation +
            R"(, "components": [ { "type": "Body" }, { "type": "Collider", "shape": "box", "size": [1, 2, 3] } ] })",
        R"("gravity": [0, 0, 0],)");
    SceneObject ball = object("Ball");
    // Directions are compared, not angles, because different Euler angles can describe the same
    // turn. A dot product of 1 between unit vectors means the same direction, and two fixed axes
    // settle the third.
    Vec3 forward = ball.forward();
    Vec3 right = ball.right();
    steps(3);
    // The world wrote the body's rotation back as Euler angles; the axes must not move.
    EXPECT_NEAR(dot(ball.forward(), forward), 1.0f, 1e-4);
    EXPECT_NEAR(dot(ball.right(), right), 1.0f, 1e-4);
}

// Includes 89.5 degrees about x, close to the point where the other two Euler angles turn about
// nearly the same axis and are hard to tell apart.
INSTANTIATE_TEST_SUITE_P(Turns, BodyTurnTest,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 90, 0}, Vec3{30, 0, 0}, Vec3{0, 0, 45},
                                           Vec3{20, 130, -35}, Vec3{89.5f, 10, 0}, Vec3{-60, 250, 170}),
                         [](const auto& info) { return "Turn" + vectorName(info.param); });

TEST_F(BodyTest, FrozenBodyFollowsTheTurnGameCodeGivesIt) {
    // The post's near face is at z = 2.9 and the capsule's radius is 0.5, so contact comes at z =
    // 2.4. At 2 units a second that is after about 60 of the 100 steps, leaving turns both before
    // and during the contact.
    load(R"({ "id": "Ball", "components": [ { "type": "Body", "freezeRotation": true },
                { "type": "Capsule", "height": 2, "radius": 0.5, "center": [0, 1, 0] } ] },
            { "id": "Wall", "position": [0, 1, 3],
              "components": [ { "type": "Collider", "shape": "box", "size": [0.2, 2, 0.2] } ] })",
         R"("gravity": [0, 0, 0],)");
    RigidBody& body = component<RigidBody>("Ball");
    body.setVelocity({0, 0, 2});
    for (int n = 0; n < 100; ++n) {
        // One degree before each step adds up to 100. A step that wrote back an older rotation
        // would lose some of it.
        object("Ball").rotateY(1.0f);
        step();
    }
    // Knocking into the post does not turn a frozen body; only the game's own turns count.
    EXPECT_NEAR(object("Ball").eulerAngles().y, 100.0f, 1e-3);
    EXPECT_NEAR(object("Ball").eulerAngles().x, 0.0f, 1e-3);
}

}  // namespace
}  // namespace mf::testing
