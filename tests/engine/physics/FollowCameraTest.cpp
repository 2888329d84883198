#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"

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

}  // namespace
}  // namespace mf::testing
