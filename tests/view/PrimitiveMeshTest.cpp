/*
 * Checks the meshes built on the processor: the primitive shapes, the terrain chunks with their
 * levels of detail, and the flat grid. The tests read vertices and indices directly and test
 * geometric facts, such as extents, facing and covered area, rather than comparing with stored
 * meshes. The terrain tests share bumpyGrid as uneven ground and use heightAt to get from a vertex
 * back to the sample it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CaseName.h"
#include "engine/core/ModelFile.h"
#include "view/MeshData.h"
#include "view/TerrainMesh.h"

namespace mf {
namespace {

class Primitive : public testing::TestWithParam<const char*> {};

TEST_P(Primitive, FillsTheUnitBoxWithOutwardFaces) {
    MeshData mesh = makePrimitive(GetParam(), Color{10, 20, 30, 255});
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
        EXPECT_EQ(v.color, (Color{10, 20, 30, 255}));
    }
    EXPECT_NEAR(low.y, -0.5f, 1e-5f);
    EXPECT_NEAR(high.y, 0.5f, 1e-5f);
    // The looser tolerance across leaves room for round shapes: a ring of corners need not have
    // one exactly on the axis, and one 19 degrees off it still reaches 0.47.
    EXPECT_NEAR(high.x, 0.5f, 0.03f);
    EXPECT_NEAR(low.z, -0.5f, 0.03f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
        const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        // These shapes are convex and centred on the origin, so the way from the origin to a
        // triangle's middle points outwards. A normal that agrees with it has a positive dot
        // product. The test would not hold for a hollow shape such as a torus.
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
    // A chunk may take 16 cells a side and the grid has 2, so a single chunk holds it all.
    std::vector<TerrainChunk> chunks = buildTerrainChunks(grid, 16, 1);
    ASSERT_EQ(chunks.size(), 1u);
    const MeshData& mesh = chunks[0].steps.at(0);
    ASSERT_EQ(mesh.vertices.size(), 9u) << "one vertex per sample, shared by its cells";
    // Two by two cells, each of two triangles with three indices, make 24.
    ASSERT_EQ(mesh.indices.size(), 2u * 2u * 6u);
    bool sawSand = false, sawRock = false;
    for (const MeshVertex& v : mesh.vertices) {  // each sample coloured by its own height and slope
        EXPECT_GT(v.normal.y, 0.0f) << "terrain faces point up";
        // Samples lie 10 apart. The cliff rises 29.8 over that distance, which gives its face a
        // normal with y near 0.32, while the low ground rises 0.2 and stays near 1, so 0.5
        // separates them.
        bool steep = v.normal.y < 0.5f;
        // Rock is grey (channels close); sand is yellow (red well above blue).
        if (steep) sawRock |= std::abs(v.color.r - v.color.b) < 30 && std::abs(v.color.g - v.color.b) < 30;
        if (!steep && v.position.y < 0.5f) sawSand |= v.color.r > v.color.b + 40;
    }
    EXPECT_TRUE(sawSand);
    EXPECT_TRUE(sawRock);
}

// A bumpy 13x13 grid (12 cells a side) in chunks of 5 cells: 3x3 chunks, the last ones 2 wide.
HeightGrid bumpyGrid() {
    // Thirteen samples over 24 lie 2 apart. The heights are added row by row with the column
    // running fastest.
    HeightGrid grid{13, 13, 24.0f, 24.0f, {}};
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 13; ++c)
            grid.heights.push_back(std::sin(static_cast<float>(c) * 1.3f) *
                                   std::cos(static_cast<float>(r) * 0.7f) * 2.0f);
    }
    return grid;
}

// The top surface of a mesh: its triangles whose corners all lie on the grid's samples.
float heightAt(const HeightGrid& grid, Vec3 p) {
    // The mesh is centred on the origin, so x from -12 to 12 becomes column 0 to 12: x = -2 gives
    // 10 / 24 * 12 = 5. Rounding below absorbs the float error.
    const float column = (p.x + grid.width / 2) / grid.width * static_cast<float>(grid.columns - 1);
    const float row = (p.z + grid.depth / 2) / grid.depth * static_cast<float>(grid.rows - 1);
    return grid.at(static_cast<int>(std::lround(column)), static_cast<int>(std::lround(row)));
}

TEST(TerrainMesh, ChunksTileTheGridAtEveryLevel) {
    const HeightGrid grid = bumpyGrid();
    std::vector<TerrainChunk> chunks = buildTerrainChunks(grid, 5, 3);
    ASSERT_EQ(chunks.size(), 9u);
    for (int level = 0; level < 3; ++level) {
        float area = 0.0f;
        for (const TerrainChunk& chunk : chunks) {
            ASSERT_EQ(chunk.steps.size(), 3u);
            const MeshData& mesh = chunk.steps[static_cast<size_t>(level)];
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const Vec3 a = mesh.vertices.at(mesh.indices[i]).position;
                const Vec3 b = mesh.vertices.at(mesh.indices[i + 1]).position;
                const Vec3 c = mesh.vertices.at(mesh.indices[i + 2]).position;
                // The length of this cross product is twice the triangle's area, and its y part is
                // twice the area seen from straight above.
                const Vec3 n = cross(b - a, c - a);
                if (n.y > 1e-4f) {  // the ground itself: every corner a sample, seen from above
                    // Adding the areas as seen from above makes the hills drop out, so each level
                    // must come to 24 * 24 = 576. A hole would lower the sum and an overlap would
                    // raise it.
                    area += n.y / 2;
                    for (Vec3 p : {a, b, c}) EXPECT_NEAR(p.y, heightAt(grid, p), 1e-5f);
                } else {  // a skirt: upright, facing out of its chunk
                    // A ground triangle wound the wrong way has a negative y and also ends up
                    // here, where it fails.
                    EXPECT_NEAR(n.y, 0.0f, 1e-4f);
                }
            }
        }
        EXPECT_NEAR(area, grid.width * grid.depth, 1e-2f) << "level " << level << " covers the ground once";
    }
    // Coarser levels take fewer samples.
    EXPECT_LT(chunks[0].steps[2].vertices.size(), chunks[0].steps[1].vertices.size());
    EXPECT_LT(chunks[0].steps[1].vertices.size(), chunks[0].steps[0].vertices.size());
}

TEST(TerrainMesh, SkirtsReachBelowTheGapACoarserNeighbourLeaves) {
    const HeightGrid grid = bumpyGrid();
    std::vector<TerrainChunk> chunks = buildTerrainChunks(grid, 5, 3);
    // Between the first chunk (columns 0-5) and the second, along column 5: the finest edge
    // against the coarsest one (rows 0, 4, 5 of that side).
    const MeshData& fine = chunks[0].steps[0];
    float lowestSkirt = 1e9f;
    for (const MeshVertex& v : fine.vertices) {
        // Column 5 lies at -12 + 5 * 2 = -2. Both the ground's edge and the skirt below it have
        // vertices there, and the minimum picks the skirt's lower end.
        if (std::abs(v.position.x - (-12.0f + 10.0f)) < 1e-4f)
            lowestSkirt = std::min(lowestSkirt, v.position.y);
    }
    float widest = 0.0f;
    for (int r = 1; r < 4; ++r) {
        const float t = static_cast<float>(r) / 4.0f;
        // The coarse edge runs straight from row 0 to row 4, so the fine edge can part from it at
        // rows 1 to 3. At row 1 the straight line is three quarters of row 0's height and one
        // quarter of row 4's. Row 5 is a sample on both sides and leaves no gap.
        widest = std::max(widest, std::abs(grid.at(5, r) - (grid.at(5, 0) * (1 - t) + grid.at(5, 4) * t)));
    }
    float edgeLowest = 1e9f;
    for (int r = 0; r <= 5; ++r) edgeLowest = std::min(edgeLowest, grid.at(5, r));
    // Hanging the widest gap below the edge's lowest sample is enough at every row, wherever the
    // gap is.
    EXPECT_LE(lowestSkirt, edgeLowest - widest + 1e-4f);
    // The grid's own border hangs no skirt: nothing lies beyond it to leave a gap.
    const std::vector<TerrainChunk> whole = buildTerrainChunks(grid, 12, 3);
    // A chunk of 12 cells takes in the whole grid, so all four of its sides are the border. The
    // vertex counts are then the bare samples: 13 a side at the finest level, and rows 0, 4, 8 and
    // 12 at the coarsest.
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].steps[0].vertices.size(), 13u * 13u);
    EXPECT_EQ(whole[0].steps[2].vertices.size(), 4u * 4u);
}

TEST(TerrainMesh, DetailFallsWithDistance) {
    EXPECT_EQ(terrainLevelAt(0.0f, 3), 0);
    EXPECT_EQ(terrainLevelAt(20.0f, 3), 0);
    EXPECT_EQ(terrainLevelAt(40.0f, 3), 1);
    EXPECT_EQ(terrainLevelAt(80.0f, 3), 2);
    EXPECT_EQ(terrainLevelAt(1000.0f, 3), 2) << "never past the coarsest level built";
    // With one level built, 0 is also the coarsest, however far away the chunk is.
    EXPECT_EQ(terrainLevelAt(1000.0f, 1), 0);
}

TEST(TerrainMesh, MismatchedGridIsRefused) {
    // Three heights where 3 * 3 = 9 are needed.
    EXPECT_THROW(buildTerrainChunks(HeightGrid{3, 3, 1, 1, {0, 0, 0}}, 16, 1), std::invalid_argument);
    // The number of heights is right here, but a single column makes no cell.
    EXPECT_THROW(buildTerrainChunks(HeightGrid{1, 3, 1, 1, {0, 0, 0}}, 16, 1), std::invalid_argument);
    // The grid is sound; a chunk of no cells could never cover it.
    EXPECT_THROW(buildTerrainChunks(HeightGrid{2, 2, 1, 1, {0, 0, 0, 0}}, 0, 1), std::invalid_argument);
}

TEST(TerrainMesh, FlatGridCoversTheUnitSquareFacingUp) {
    MeshData grid = makeFlatGrid(4);
    EXPECT_EQ(grid.indices.size(), 4u * 4u * 6u);
    for (const MeshVertex& v : grid.vertices) {
        // Flat ground points straight up, so the normal has no sideways part to speak of.
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
        EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-6f);
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-6f);
    }
}

}  // namespace
}  // namespace mf
