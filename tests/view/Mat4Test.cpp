#include <gtest/gtest.h>

#include "view/Mat4.h"

namespace mf {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct RotationCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(Mat4, EulerAnglesFollowTheSceneConvention) {
    const RotationCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // positive yaw turns forward toward right
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch tips forward downward
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first, then x, then y: right rolls to up, pitches to forward, yaws back to right
        // (the reverse order would end at left).
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(Mat4::rotationEuler(c.euler).transformDirection(c.input), c.expected);
    }
}

TEST(Mat4, PoseScalesThenRotatesThenMoves) {
    Mat4 pose = Mat4::pose({10, 0, 0}, {0, 90, 0}, {2, 1, 1});
    expectNear(pose.transformPoint({1, 0, 0}), {10, 0, -2});
    expectNear(pose.transformDirection({0, 0, 1}), {1, 0, 0});
}

TEST(Mat4, CameraLooksDownItsNegativeZ) {
    Mat4 view = Mat4::lookAt({0, 5, -10}, {0, 5, 0}, {0, 1, 0});
    expectNear(view.transformPoint({0, 5, 0}), {0, 0, -10});
    expectNear(view.transformPoint({1, 5, -10}), {1, 0, 0});  // looking along +z, +x is on the right
    expectNear(view.transformPoint({0, 6, -10}), {0, 1, 0});
    // Straight down still gives a usable frame.
    Mat4 down = Mat4::lookAt({0, 10, 0}, {0, 0, 0}, {0, 1, 0});
    expectNear(down.transformPoint({0, 0, 0}), {0, 0, -10});
    expectNear(down.transformPoint({1, 0, 0}), {1, 0, -10});
    expectNear(down.transformPoint({0, 0, 1}), {0, 1, -10});
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheDepthRange) {
    Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 200.0f);
    auto ndcDepth = [&](float viewZ) {
        float z = proj.at(2, 2) * viewZ + proj.at(2, 3);
        float w = proj.at(3, 2) * viewZ + proj.at(3, 3);
        return z / w;
    };
    EXPECT_NEAR(ndcDepth(-0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(-200.0f), 1.0f, 1e-4f);
    Mat4 ortho = Mat4::orthographic(-2, 2, -1, 1, 0, 10);
    expectNear(ortho.transformPoint({2, 1, -10}), {1, 1, 1});
}

}  // namespace
}  // namespace mf
