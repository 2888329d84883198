/*
 * Checks colliders built from mesh shapes in two ways. The parameterized cases load one object as
 * scene JSON and cast rays at it from above and below, so the whole path from scene text to
 * physics hit is covered. The last test calls shapeMesh directly and measures the triangles it
 * returns, without a physics world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "CaseName.h"
#include "PhysicsFixture.h"
#include "engine/physics/ShapeMesh.h"
#include "platform/Errors.h"

namespace mf::testing {
namespace {

struct MeshCase {
    const char* shape;
    Vec3 size;
    float top;  // where a ray down just beside the middle meets the surface (a cone's slope falls off)
};

class MeshColliderTest : public PhysicsFixture, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshColliderTest, RaysMeetTheMeshShapeSurface) {
    const MeshCase& c = GetParam();
    char size[64];
    std::snprintf(size, sizeof size, "[%g, %g, %g]", c.size.x, c.size.y, c.size.z);
    // The id must be one that physics() looks up, and "Ground" is; the position lifts the shape's
    // centre to y = 1, which both expected heights add in.
    load(std::string(R"({ "id": "Ground", "position": [0, 1, 0], "components": [
            { "type": "Mesh", "shape": ")") +
         c.shape + R"(", "size": )" + size + R"( },
            { "type": "Collider", "shape": "mesh" } ] })");
    step();
    // Slightly off the axis, about 0.022 away, so the cone is met beside its tip: with height 4
    // over radius 1 the surface has dropped 0.09 there, giving 2 - 0.09 = 1.91.
    CastHit down = physics().raycast({0.01f, 20, 0.02f}, {0, -1, 0}, 40);
    ASSERT_TRUE(down.hit);
    EXPECT_NEAR(down.point.y, 1.0f + c.top, 0.02f);
    CastHit up = physics().raycast({0.01f, -20, 0.02f}, {0, 1, 0}, 40);
    ASSERT_TRUE(up.hit);
    EXPECT_NEAR(up.point.y, 1.0f - 0.5f * c.size.y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshColliderTest,
                         ::testing::Values(MeshCase{"box", {4, 2, 3}, 1.0f},
                                           MeshCase{"cylinder", {2, 3, 2}, 1.5f},
                                           MeshCase{"sphere", {2, 2, 2}, 1.0f},
                                           MeshCase{"cone", {2, 4, 2}, 1.91f},
                                           MeshCase{"capsule", {1, 3, 1}, 1.5f}),
                         [](const auto& info) { return wordsName(info.param.shape); });

TEST(ShapeMeshTest, EveryCornerLiesWithinTheSizeAndUnknownShapesAreRefused) {
    for (const char* shape : {"box", "sphere", "cylinder", "cone", "capsule"}) {
        auto triangles = shapeMesh(shape, {2, 4, 6});
        // Stops the test here, since an empty list would leave the bounds below at their starting
        // extremes.
        ASSERT_FALSE(triangles.empty()) << shape;
        Vec3 low{1e9f, 1e9f, 1e9f};
        Vec3 high{-1e9f, -1e9f, -1e9f};
        for (const auto& triangle : triangles) {
            // A zero cross product would mean a triangle collapsed to a line or point.
            EXPECT_GT(cross(triangle[1] - triangle[0], triangle[2] - triangle[0]).length(), 0.0f) << shape;
            for (Vec3 p : triangle) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            }
        }
        EXPECT_NEAR(high.y - low.y, 4.0f, 1e-4) << shape;
        // Width and depth get a slack of 2.5% of the size, 0.05 of 2 and 0.15 of 6, while height
        // must match almost exactly.
        EXPECT_NEAR(high.x - low.x, 2.0f, 0.05f) << shape;
        EXPECT_NEAR(high.z - low.z, 6.0f, 0.15f) << shape;
    }
    EXPECT_THROW(shapeMesh("torus", {1, 1, 1}), GameError);
}

}  // namespace
}  // namespace mf::testing
