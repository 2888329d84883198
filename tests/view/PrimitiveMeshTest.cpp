#include <gtest/gtest.h>

#include <algorithm>

#include "CaseName.h"
#include "view/MeshData.h"
#include "view/TerrainMesh.h"

namespace mf {
namespace {

class Primitive : public testing::TestWithParam<const char*> {};

TEST_P(Primitive, FillsTheUnitBoxWithOutwardFaces) {
    MeshData mesh = makePrimitive(GetParam(), Color{10, 20, 30, 255});
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
        EXPECT_EQ(v.color, (Color{10, 20, 30, 255}));
    }
    EXPECT_NEAR(low.y, -0.5f, 1e-5f);
    EXPECT_NEAR(high.y, 0.5f, 1e-5f);
    EXPECT_NEAR(high.x, 0.5f, 0.03f);
    EXPECT_NEAR(low.z, -0.5f, 0.03f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
        const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        EXPECT_NEAR(a.normal.length(), 1.0f, 1e-4f) << "degenerate triangle " << i / 3;
        EXPECT_GT(dot(a.normal, centroid), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitive, testing::Values("box", "sphere", "cylinder", "cone", "capsule"),
                         worded());

TEST(PrimitiveNames, UnknownShapeIsRefused) {
    EXPECT_FALSE(isPrimitiveShape("torus"));
    EXPECT_THROW(makePrimitive("torus"), std::invalid_argument);
}

TEST(TerrainMesh, ColoursFollowHeightAndSlope) {
    // 3x3 samples over 20 x 20: flat low row, flat high row, and a cliff between.
    HeightGrid grid{3, 3, 20.0f, 20.0f, {0, 0, 0, 0.2f, 0.2f, 0.2f, 30, 30, 30}};
    MeshData mesh = buildTerrainMesh(grid);
    ASSERT_EQ(mesh.vertices.size(), 2u * 2u * 2u * 3u);
    bool sawSand = false, sawRock = false;
    for (const MeshVertex& v : mesh.vertices) {  // each sample coloured by its own height and slope
        EXPECT_GT(v.normal.y, 0.0f) << "terrain faces point up";
        bool steep = v.normal.y < 0.5f;
        // Rock is grey (channels close); sand is yellow (red well above blue).
        if (steep) sawRock |= std::abs(v.color.r - v.color.b) < 30 && std::abs(v.color.g - v.color.b) < 30;
        if (!steep && v.position.y < 0.5f) sawSand |= v.color.r > v.color.b + 40;
    }
    EXPECT_TRUE(sawSand);
    EXPECT_TRUE(sawRock);
}

TEST(TerrainMesh, MismatchedGridIsRefused) {
    EXPECT_THROW(buildTerrainMesh(HeightGrid{3, 3, 1, 1, {0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(buildTerrainMesh(HeightGrid{1, 3, 1, 1, {0, 0, 0}}), std::invalid_argument);
}

TEST(TerrainMesh, FlatGridCoversTheUnitSquareFacingUp) {
    MeshData grid = makeFlatGrid(4);
    EXPECT_EQ(grid.indices.size(), 4u * 4u * 6u);
    for (const MeshVertex& v : grid.vertices) {
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
        EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-6f);
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-6f);
    }
}

}  // namespace
}  // namespace mf
