#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

namespace mf::testing {
namespace {

// Stacked above the ground at x = 0: a trigger, then an ignoreRaycast box, then a
// default box on top; a body with a child part stands at x = 5.
const char* kStack = R"(
  { "id": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [40, 1, 40] } ] },
  { "id": "Sensor", "position": [0, 1, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [2, 1, 2], "trigger": true } ] },
  { "id": "Glass", "position": [0, 3, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [2, 1, 2], "layer": "ignoreRaycast" } ] },
  { "id": "Roof", "position": [0, 5, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [2, 1, 2] } ] },
  { "id": "Ball", "position": [5, 0, 0],
    "components": [ { "type": "Body", "kinematic": true }, { "type": "Collider", "shape": "sphere", "radius": 0.5, "center": [0, 0.5, 0] } ],
    "children": [ { "id": "Hat", "position": [0, 1.5, 0],
      "components": [ { "type": "Collider", "shape": "box", "size": [1, 0.5, 1] } ] } ] }
)";

struct RayCase {
    const char* name;
    bool raysHitTriggers;
    Vec3 origin;
    Vec3 direction;
    float length;
    const char* ignore;  // object id or ""
    const char* hit;     // object id or "" for a miss
    float distance;
};

class RaycastTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, RaysSeeTheDefaultLayersAndTriggersOnlyWhenAsked) {
    const RayCase& c = GetParam();
    load(kStack, std::string(R"("gravity": [0, 0, 0], "raysHitTriggers": )") +
                     (c.raysHitTriggers ? "true" : "false") + ",");
    step();
    SceneObject ignore = *c.ignore ? object(c.ignore) : SceneObject();
    CastHit hit = physics().raycast(c.origin, c.direction, c.length, ignore);
    if (!*c.hit) {
        EXPECT_FALSE(hit.hit) << "hit " << (hit.object.valid() ? hit.object.id() : "?");
        return;
    }
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.object.id(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    Vec3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR((hit.point - expectedPoint).length(), 0.0f, 1e-3);
    EXPECT_NEAR(dot(hit.normal, c.direction.normalized()), -1.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"UpFromTheGroundPassesTriggerAndGlass", false, {0, 0.1f, 0}, {0, 1, 0}, 10, "", "Roof", 4.4f},
        RayCase{"UpFromTheGroundStopsAtTheTriggerWhenAsked",
                true,
                {0, 0.1f, 0},
                {0, 1, 0},
                10,
                "",
                "Sensor",
                0.4f},
        RayCase{"DownOntoTheRoof", false, {0, 9, 0}, {0, -2, 0}, 20, "", "Roof", 3.5f},
        RayCase{
            "DownIgnoringTheRoofLandsOnTheGround", false, {0, 9, 0}, {0, -1, 0}, 20, "Roof", "Ground", 9.0f},
        RayCase{"TooShortMisses", false, {0, 9, 0}, {0, -1, 0}, 3.4f, "", "", 0},
        RayCase{"IgnoringABodySkipsItsChildren", false, {5, 9, 0}, {0, -1, 0}, 20, "Ball", "Ground", 9.0f},
        RayCase{"TheChildAloneIsHit", false, {5, 9, 0}, {0, -1, 0}, 20, "", "Hat", 7.25f},
        RayCase{"ZeroDirectionMisses", false, {5, 9, 0}, {0, 0, 0}, 20, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

using SphereCastTest = PhysicsFixture;

TEST_F(SphereCastTest, SweepsEveryLayerButNeverTriggers) {
    load(kStack, R"("gravity": [0, 0, 0], "raysHitTriggers": true,)");
    step();
    // Up from the ground: the trigger is passed even though rays would count it here, the
    // ignoreRaycast glass stops the sphere.
    CastHit hit = physics().sphereCast({0, 0.3f, 0}, 0.2f, {0, 1, 0}, 10);
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.object.id(), "Glass");
    EXPECT_NEAR(hit.distance, 2.5f - 0.3f - 0.2f, 0.02f);

    CastHit past = physics().sphereCast({0, 0.3f, 0}, 0.2f, {0, 1, 0}, 10, object("Glass"));
    ASSERT_TRUE(past.hit);
    EXPECT_EQ(past.object.id(), "Roof");

    EXPECT_FALSE(physics().sphereCast({0, 0.3f, 0}, 0.2f, {0, 1, 0}, 1.5f).hit);
    // Starting inside the body's own sphere: skipping the body and its child sees nothing.
    EXPECT_FALSE(physics().sphereCast({5, 0.5f, 0}, 0.1f, {0, 1, 0}, 5, object("Ball")).hit);
}

// Casts see each object where game code last put it: moved on its own, carried by its
// parent, moved twice with a cast between, or switched off and on before the move.
struct MoveCase {
    const char* name;
    const char* moved;
    Vec3 to;
    bool switchedOffAndOn;
    const char* hit;  // straight down onto `to` from above
    float distance;
};

class MovedObjectTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedObjectTest, CastsMeetItWhereItWasLastPut) {
    const MoveCase& c = GetParam();
    load(kStack, R"("gravity": [0, 0, 0],)");
    step();
    SceneObject moved = object(c.moved);
    Vec3 from = moved.position();
    auto downOnto = [&](Vec3 at) { return physics().raycast({at.x, 9, at.z}, {0, -1, 0}, 20); };
    moved.setPosition(from + Vec3{0, 0, 6});
    ASSERT_TRUE(downOnto(from + Vec3{0, 0, 6}).hit);
    if (c.switchedOffAndOn) {
        moved.setActive(false);
        moved.setActive(true);
    }
    moved.setPosition(c.to);
    CastHit there = downOnto(c.to);
    ASSERT_TRUE(there.hit);
    EXPECT_EQ(there.object.id(), c.hit);
    EXPECT_NEAR(there.distance, c.distance, 1e-3);
    // Where it stood before, the ray falls through to the ground.
    CastHit before = downOnto(from);
    ASSERT_TRUE(before.hit);
    EXPECT_EQ(before.object.id(), "Ground");
    step();
    EXPECT_EQ(downOnto(c.to).object.id(), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedObjectTest,
    ::testing::Values(MoveCase{"ABoxOnItsOwn", "Roof", {10, 5, 0}, false, "Roof", 3.5f},
                      MoveCase{"AChildWithItsBody", "Ball", {-10, 0, 0}, false, "Hat", 7.25f},
                      MoveCase{"ABoxSwitchedOffAndOn", "Roof", {10, 5, 0}, true, "Roof", 3.5f},
                      MoveCase{"ABodySwitchedOffAndOn", "Ball", {-10, 0, 0}, true, "Hat", 7.25f}),
    [](const auto& info) { return std::string(info.param.name); });

struct CapsuleCase {
    const char* name;
    float height;
    float radius;
};

class CapsuleTest : public PhysicsFixture, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleTest, CrouchHalvesTheShapeAndKeepsTheFeet) {
    const CapsuleCase& c = GetParam();
    char capsuleFields[96];
    std::snprintf(capsuleFields, sizeof capsuleFields, R"("height": %g, "radius": %g, "center": [0, %g, 0])",
                  c.height, c.radius, 0.5f * c.height);
    load(std::string(R"({ "id": "Ground", "position": [0, -0.5, 0],
               "components": [ { "type": "Collider", "shape": "box", "size": [40, 1, 40] } ] },
            { "id": "Mover", "components": [ { "type": "Body", "freezeRotation": true },
                { "type": "Capsule", )") +
         capsuleFields + " } ] }");
    steps(20);
    CapsuleCollider& capsule = component<CapsuleCollider>("Mover");
    auto top = [&] {
        CastHit hit = physics().raycast({0, 5, 0}, {0, -1, 0}, 10);
        return hit.hit && hit.object.id() == "Mover" ? 5.0f - hit.distance : -1.0f;
    };
    EXPECT_NEAR(top(), c.height, 0.05f);
    capsule.setHeight(capsule.height() * 0.5f);
    capsule.setCenter(capsule.center() * 0.5f);
    EXPECT_EQ(capsule.height(), 0.5f * c.height);
    EXPECT_EQ(capsule.center(), (Vec3{0, 0.25f * c.height, 0}));
    EXPECT_EQ(capsule.radius(), c.radius);
    EXPECT_NEAR(top(), 0.5f * c.height, 0.05f);
    steps(20);
    // The feet stay on the ground: the halved shape is not pushed up out of it.
    EXPECT_NEAR(object("Mover").position().y, 0.0f, 0.03f);
    EXPECT_NEAR(component<RigidBody>("Mover").velocity().y, 0.0f, 0.05f);
    capsule.setHeight(c.height);
    capsule.setCenter({0, 0.5f * c.height, 0});
    EXPECT_NEAR(top(), c.height, 0.05f);
    EXPECT_ANY_THROW(capsule.setHeight(0));
}

// A squat capsule, shorter than its width once halved, becomes a ball of that height.
INSTANTIATE_TEST_SUITE_P(Shapes, CapsuleTest,
                         ::testing::Values(CapsuleCase{"Tall", 2.0f, 0.4f},
                                           CapsuleCase{"Squat", 1.0f, 0.45f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::testing
