#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/InputState.h"

namespace mf::testing {
namespace {

// The camera finds its target by tag among the objects in the physics world, so both
// tagged objects carry a body.
const std::string kChase = R"(
  { "id": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [200, 1, 200] } ] },
  { "id": "Hunter", "tag": "Player", "position": [0, 0, 0], "rotation": [0, 90, 0],
    "components": [ { "type": "Body", "kinematic": true }, { "type": "Collider", "shape": "sphere", "radius": 0.5 } ] },
  { "id": "Decoy", "tag": "Player", "active": false, "position": [30, 0, 30],
    "components": [ { "type": "Body", "kinematic": true }, { "type": "Collider", "shape": "sphere", "radius": 0.5 } ] },
  { "id": "Rig", "components": [ { "type": "FollowCamera", "targetTag": "Player", "distance": 6, "height": 3,
                                   "smoothing": 0 } ] }
)";

using FollowCameraTest = PhysicsFixture;

TEST_F(FollowCameraTest, SitsBehindAndAboveAndLooksAtTheTarget) {
    load(kChase);
    world().frame();
    Vec3 camera = object("Rig").position();
    // Facing +x, so behind is -x.
    EXPECT_NEAR(camera.x, -6.0f, 1e-3);
    EXPECT_NEAR(camera.y, 3.0f, 1e-3);
    EXPECT_NEAR(camera.z, 0.0f, 1e-3);
    Vec3 look = (Vec3{0, 1, 0} - camera).normalized();
    EXPECT_NEAR(dot(object("Rig").forward(), look), 1.0f, 1e-4);
}

TEST_F(FollowCameraTest, PullsInFrontOfAWallAndFindsTheNextTaggedObject) {
    load(kChase + R"(, { "id": "Wall", "position": [-3, 2, 0],
        "components": [ { "type": "Collider", "shape": "box", "size": [0.5, 6, 6] } ] })");
    world().frame();
    Vec3 camera = object("Rig").position();
    EXPECT_GT(camera.x, -2.75f);  // in front of the wall's near face
    EXPECT_LT(camera.x, 0.0f);

    object("Hunter").setActive(false);
    object("Decoy").setActive(true);
    world().frame();
    EXPECT_NEAR((object("Rig").position() - Vec3{30, 3, 24}).length(), 0.0f, 1e-3);
}

TEST_F(FollowCameraTest, SmoothingClosesTheGapGradually) {
    std::string scene = kChase;
    scene.replace(scene.find(R"("smoothing": 0)"), 14, R"("smoothing": 4)");
    load(scene);
    world().frame();
    object("Hunter").setPosition({0, 0, 10});
    world().frame();
    float first = object("Rig").position().z;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 10.0f);
    world().advance(3.0);
    EXPECT_NEAR(object("Rig").position().z, 10.0f, 0.01f);
}

// Held by the player, the camera orbits the target: the turn it is given, a tilt, a
// distance within limits, and obstacles keep it clear.
class OrbitCameraTest : public PhysicsFixture {
protected:
    void SetUp() override {
        load(kChase);
        world().engine().input().driveCamera();
        world().frame();
    }
    InputState& input() { return world().engine().input(); }
    Vec3 camera() { return object("Rig").position(); }
    Vec3 look() { return object("Hunter").position() + Vec3{0, 1, 0}; }
    // The camera's heading about the target, in degrees (0 looking along +z).
    float heading() {
        Vec3 view = look() - camera();
        return std::atan2(view.x, view.z) * 57.2957795f;
    }
};

TEST_F(OrbitCameraTest, TakesHoldWhereTheFollowHadItAndTurnsAsTold) {
    // The target faces +x: behind it the camera looks along +x.
    EXPECT_NEAR(heading(), 90.0f, 0.5f);
    float reach = (camera() - look()).length();
    input().turnCamera(60.0f, 0.0f);
    world().frame();
    EXPECT_NEAR(heading(), 150.0f, 0.5f);
    EXPECT_NEAR((camera() - look()).length(), reach, 1e-3f) << "turning keeps the distance";
    EXPECT_NEAR(dot(object("Rig").forward(), (look() - camera()).normalized()), 1.0f, 1e-4f);
    // A still target never pulls the camera back behind it.
    world().advance(3.0);
    EXPECT_NEAR(heading(), 150.0f, 0.5f);
}

TEST_F(OrbitCameraTest, TiltAndZoomStayWithinTheirLimits) {
    input().turnCamera(0.0f, 500.0f);
    input().zoomCamera(-100.0f);
    world().advance(4.0);  // out again gently
    Vec3 back = camera() - look();
    EXPECT_NEAR(back.length(), 14.0f, 1e-3f);
    EXPECT_NEAR(std::asin(back.y / back.length()) * 57.2957795f, 70.0f, 0.1f);
    input().turnCamera(0.0f, -500.0f);
    input().zoomCamera(100.0f);
    world().frame();
    back = camera() - look();
    EXPECT_NEAR(back.length(), 2.0f, 1e-3f);
    EXPECT_NEAR(std::asin(back.y / back.length()) * 57.2957795f, -10.0f, 0.1f);
}

TEST_F(OrbitCameraTest, SwingsBackBehindAMovingTargetNoFasterThanACrocodileTurns) {
    input().turnCamera(120.0f, 0.0f);
    world().frame();
    // Walking along +x; the player lets the camera be.
    float previous = heading();
    float fastest = 0.0f;
    for (int i = 1; i <= 360; ++i) {
        object("Hunter").setPosition({0.05f * static_cast<float>(i), 0, 0});
        world().frame();
        float now = heading();
        float turned = std::fmod(now - previous + 540.0f, 360.0f) - 180.0f;
        fastest = std::max(fastest, std::fabs(turned) * 60.0f);
        previous = now;
    }
    EXPECT_NEAR(heading(), 90.0f, 3.0f) << "back behind the target";
    EXPECT_LE(fastest, 80.5f) << "degrees per second";
}

TEST_F(OrbitCameraTest, KeepsAJumpingTargetInFrame) {
    // Up 4 m at once, as at the top of a high jump: the view follows late but never loses it.
    const float before = camera().y;
    object("Hunter").setPosition({0, 4, 0});
    for (int i = 0; i < 30; ++i) {
        world().frame();
        Vec3 toTarget = (object("Hunter").position() + Vec3{0, 0.5f, 0} - camera()).normalized();
        EXPECT_GT(dot(object("Rig").forward(), toTarget), std::cos(25.0f / 57.2957795f)) << "frame " << i;
    }
    EXPECT_NEAR(camera().y, before + 4.0f, 0.5f) << "and settles at its height above it";
}

TEST_F(OrbitCameraTest, ASphereCastKeepsItOutOfAWallAndAboveTheTarget) {
    load(kChase + R"(, { "id": "Wall", "position": [-2, 2, 0],
        "components": [ { "type": "Collider", "shape": "box", "size": [0.5, 8, 8] } ] })");
    world().engine().input().driveCamera();
    world().frame();
    Vec3 eye = camera();
    EXPECT_GT(eye.x, -1.75f + 0.29f) << "the lens keeps its room from the wall's face";
    EXPECT_GT(eye.y, 1.0f) << "pressed to a wall it looks down from above";
    EXPECT_NEAR(dot(object("Rig").forward(), (look() - eye).normalized()), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace mf::testing
