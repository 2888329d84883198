/*
 * Checks that a Frustum built from a combined projection and view matrix sorts spheres into
 * inside, straddling and outside, and that bounding spheres hold their meshes. The sphere cases
 * run as one parameterized test over a perspective and an orthographic view; the mesh test takes a
 * sphere from local space through a pose.
 */
#include <gtest/gtest.h>

#include <string>

#include "view/Frustum.h"
#include "view/MeshData.h"

namespace mf {
namespace {

// A camera at the origin looking down +z with a 90 degree view, 1 to 100 metres; and the sun's
// kind of box: orthographic, 10 metres to each side, 0 to 50 deep, seen from above.
Mat4 perspectiveView() {
    // The view matrix is applied first, then the projection. With an aspect of 1 and 45 degrees to
    // each side, the edges at depth 20 lie at x and y of plus and minus 20.
    return Mat4::perspective(90.0f, 1.0f, 1.0f, 100.0f) * Mat4::lookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}
Mat4 orthographicView() {
    // Looking straight down, the usual +y up would be parallel to the view, so +z serves as up.
    // The eye is at y 40 and the depth 50, so the box reaches down to y -10.
    return Mat4::orthographic(-10, 10, -10, 10, 0, 50) * Mat4::lookAt({0, 40, 0}, {0, 0, 0}, {0, 0, 1});
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SphereCase {
    std::string name;
    bool orthographic;
    Sphere sphere;
    Frustum::Side side;
};

class FrustumSides : public testing::TestWithParam<SphereCase> {};

TEST_P(FrustumSides, ClassifiesTheSphere) {
    const SphereCase& c = GetParam();
    Frustum frustum(c.orthographic ? orthographicView() : perspectiveView());
    EXPECT_EQ(frustum.classify(c.sphere), c.side);
    // A straddling sphere counts as seen; otherwise objects would vanish at the edge of the view.
    EXPECT_EQ(frustum.sees(c.sphere), c.side != Frustum::Side::Outside);
}

using Side = Frustum::Side;
// Distances are measured to the slanted planes: the sphere at x -30, depth 20 is 10 / sqrt(2),
// about 7.07, past the left one, more than its radius of 5.
INSTANTIATE_TEST_SUITE_P(
    Spheres, FrustumSides,
    testing::Values(SphereCase{"AheadInside", false, {{0, 0, 20}, 1}, Side::Inside},
                    SphereCase{"BehindTheEye", false, {{0, 0, -5}, 1}, Side::Outside},
                    SphereCase{"BeyondTheFarPlane", false, {{0, 0, 150}, 10}, Side::Outside},
                    SphereCase{"AcrossTheFarPlane", false, {{0, 0, 100}, 3}, Side::Straddling},
                    SphereCase{"PastTheLeftEdge", false, {{-30, 0, 20}, 5}, Side::Outside},
                    SphereCase{"OverTheLeftEdge", false, {{-20, 0, 20}, 2}, Side::Straddling},
                    SphereCase{"AboveTheTopEdge", false, {{0, 40, 20}, 5}, Side::Outside},
                    SphereCase{"AroundTheEye", false, {{0, 0, 0}, 2}, Side::Straddling},
                    SphereCase{"InTheBox", true, {{3, 0, -3}, 1}, Side::Inside},
                    SphereCase{"BesideTheBox", true, {{15, 0, 0}, 2}, Side::Outside},
                    SphereCase{"OverTheBoxEdge", true, {{10, 0, 0}, 2}, Side::Straddling},
                    SphereCase{"BelowTheBox", true, {{0, -20, 0}, 2}, Side::Outside}),
    [](const testing::TestParamInfo<SphereCase>& info) { return info.param.name; });

TEST(BoundingSphere, HoldsEveryVertexAndFollowsThePose) {
    MeshData box = makePrimitive("box");
    Sphere local = boundingSphere(box.vertices);
    for (const MeshVertex& v : box.vertices)
        EXPECT_LE((v.position - local.centre).length(), local.radius + 1e-5f);
    EXPECT_NEAR(local.radius, 0.8660254f, 1e-4f);  // half the unit cube's diagonal

    // The scale differs per axis, so the moved sphere must grow enough for the longest one, here
    // 4, to hold the stretched corners.
    Mat4 pose = Mat4::pose({5, 1, -2}, {0, 30, 10}, {2, 1, 4});
    Sphere world = transformed(pose, local);
    EXPECT_NEAR(world.centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(world.centre.z, -2.0f, 1e-4f);
    for (const MeshVertex& v : box.vertices)
        EXPECT_LE((pose.transformPoint(v.position) - world.centre).length(), world.radius + 1e-4f);
    // A mesh without vertices gives a sphere of radius 0.
    EXPECT_EQ(boundingSphere({}).radius, 0.0f);
}

}  // namespace
}  // namespace mf
