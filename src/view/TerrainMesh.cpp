/*
 * Turns a grid of heights into ground meshes, cut into chunks that each hold one mesh per level of
 * detail. Building goes chunk by chunk: the heights along its sides set how deep its skirts hang,
 * then each level samples the grid more coarsely and gets its surface first and its skirts after.
 * Positions, normals and colours come from the whole grid, not from the chunk, so neighbours agree
 * wherever they share a sample. The level picked from a distance is an index into a chunk's steps,
 * so both sides must use the same number of levels. The flat grid is built on its own and uses no
 * heights.
 */
#include "view/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mf {

// Two samples a side are the least that make a cell; with one, the cell size would divide by zero.
// The product is taken in size_t so that large sides do not overflow an int.
void HeightGrid::check() const {
    if (columns < 2 || rows < 2) throw std::invalid_argument("a height grid needs at least 2x2 samples");
    if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        throw std::invalid_argument("a height grid of " + std::to_string(columns) + "x" +
                                    std::to_string(rows) + " has " + std::to_string(heights.size()) +
                                    " samples");
    }
}

// Only the combined index is checked: one past the end throws std::out_of_range, but a column
// beyond its row lands in the next row. Callers keep both within the grid.
float HeightGrid::at(int column, int row) const {
    return heights.at(static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column));
}

namespace {

// Clamps t, so callers can pass a plain ramp that runs below 0 or above 1. Channels are cut down
// to whole numbers and alpha is always 255. Sand to grass at t = 0.5 gives red 196 + (92 - 196) *
// 0.5 = 144.
Color mixColor(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) +
                                    (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

// Takes height as 0 at the grid's lowest sample to 1 at its highest, and steepness as 1 minus the
// normal's y. Both low ramps meet at plain grass at 0.12, so no edge shows there. Rock is mixed in
// last and so covers any height's colour: it starts at steepness 0.25 and is complete at 0.5, a
// slope of 60 degrees.
Color groundColor(float relativeHeight, float steepness) {
    const Color sand{196, 180, 128, 255};
    const Color grass{92, 142, 64, 255};
    const Color highGrass{120, 150, 70, 255};
    const Color rock{118, 110, 100, 255};
    const Color top{210, 210, 200, 255};
    Color c = relativeHeight < 0.12f ? mixColor(sand, grass, relativeHeight / 0.12f)
                                     : mixColor(grass, highGrass, (relativeHeight - 0.12f) / 0.6f);
    if (relativeHeight > 0.85f) c = mixColor(c, top, (relativeHeight - 0.85f) / 0.15f);
    return mixColor(c, rock, (steepness - 0.25f) / 0.25f);
}

}  // namespace

namespace {

// The samples a chunk's side takes at `step`: every step-th from `first`, and always `last`.
std::vector<int> samplesAlong(int first, int last, int step) {
    // From 0 to 10 at step 4 this gives 0, 4, 8, 10: the last run may be shorter. A step longer
    // than the side leaves just its two ends, so chunks still meet at their corners.
    std::vector<int> at;
    for (int i = first; i < last; i += step) at.push_back(i);
    at.push_back(last);
    return at;
}

// How far the samples of a line of the grid stray from the straight runs between the ones
// taken at `step`: the widest gap a neighbour drawn at that step can leave.
float strayAlong(const std::vector<float>& heights, int step) {
    // For heights 0, 3, 2 at step 2 the straight run passes 1 at the middle sample, so the stray
    // is 2.
    const int last = static_cast<int>(heights.size()) - 1;
    const std::vector<int> taken = samplesAlong(0, last, step);
    float most = 0.0f;
    for (size_t k = 0; k + 1 < taken.size(); ++k) {
        const int a = taken[k], b = taken[k + 1];
        for (int i = a + 1; i < b; ++i) {
            const float t = static_cast<float>(i - a) / static_cast<float>(b - a);
            const float straight =
                heights[static_cast<size_t>(a)] * (1.0f - t) + heights[static_cast<size_t>(b)] * t;
            most = std::max(most, std::abs(heights[static_cast<size_t>(i)] - straight));
        }
    }
    return most;
}

}  // namespace

std::vector<TerrainChunk> buildTerrainChunks(const HeightGrid& grid, int cellsPerChunk, int levels) {
    // Must come first: the lowest and highest samples are read through iterators that need a
    // non-empty grid, and the cell sizes divide by one less than the sample counts.
    grid.check();
    if (cellsPerChunk < 1 || levels < 1)
        throw std::invalid_argument("terrain chunks need a size and a level");
    const auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
    const float lowest = *low;  // a plain value: clang lets no lambda capture a structured binding
    // The floor keeps a level grid from dividing by zero; its relative heights all come out as 0.
    float span = std::max(*high - lowest, 1e-3f);
    float cellX = grid.width / static_cast<float>(grid.columns - 1);
    float cellZ = grid.depth / static_cast<float>(grid.rows - 1);
    auto point = [&](int c, int r) {
        return Vec3{-grid.width / 2 + cellX * static_cast<float>(c), grid.at(c, r),
                    -grid.depth / 2 + cellZ * static_cast<float>(r)};
    };
    // Each sample's normal from its neighbours' heights, so light and colour run smoothly
    // across the cells and the grid does not show, whatever the level of detail.
    auto normalAt = [&](int c, int r) {
        // On the grid's border the missing neighbour is replaced by the sample itself, so the
        // difference spans one cell instead of two, and c1 - c0 below accounts for it. A rise of 1
        // per unit along x gives a normal y of about 0.71, hence a steepness of 0.29 and a first
        // touch of rock.
        int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, grid.columns - 1);
        int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, grid.rows - 1);
        float dx = (grid.at(c1, r) - grid.at(c0, r)) / (cellX * static_cast<float>(c1 - c0));
        float dz = (grid.at(c, r1) - grid.at(c, r0)) / (cellZ * static_cast<float>(r1 - r0));
        return Vec3{-dx, 1.0f, -dz}.normalized();
    };
    auto vertex = [&](int c, int r) {
        Vec3 normal = normalAt(c, r);
        return MeshVertex{point(c, r), normal, groundColor((grid.at(c, r) - lowest) / span, 1.0f - normal.y)};
    };
    const int lastColumn = grid.columns - 1, lastRow = grid.rows - 1;
    std::vector<TerrainChunk> chunks;
    // Neighbouring chunks both hold the line of samples between them. With 10 columns and 4 cells
    // a chunk, the columns run 0 to 4, 4 to 8 and 8 to 9.
    for (int r0 = 0; r0 < lastRow; r0 += cellsPerChunk) {
        for (int c0 = 0; c0 < lastColumn; c0 += cellsPerChunk) {
            const int r1 = std::min(r0 + cellsPerChunk, lastRow),
                      c1 = std::min(c0 + cellsPerChunk, lastColumn);
            // The chunk's four sides, each a line of samples and the way out of the chunk; the
            // grid's own border has no neighbour, so no gap and no skirt.
            struct Side {
                bool inner;
                Vec3 out;
                std::vector<float> heights;
            };
            // The order matters: the heights gathered below and the skirt calls further down pick
            // the sides by index.
            std::vector<Side> sides{{r0 > 0, {0, 0, -1}, {}},
                                    {r1 < lastRow, {0, 0, 1}, {}},
                                    {c0 > 0, {-1, 0, 0}, {}},
                                    {c1 < lastColumn, {1, 0, 0}, {}}};
            for (int c = c0; c <= c1; ++c) {
                sides[0].heights.push_back(grid.at(c, r0));
                sides[1].heights.push_back(grid.at(c, r1));
            }
            for (int r = r0; r <= r1; ++r) {
                sides[2].heights.push_back(grid.at(c0, r));
                sides[3].heights.push_back(grid.at(c1, r));
            }
            float drop = 0.0f;
            for (const Side& side : sides) {
                // Level 0 takes every sample and strays nowhere, so it is skipped. Coarser levels
                // take a subset of the finer ones' samples, so two coarse neighbours are no
                // further apart than this either. The largest stray of all inner sides serves the
                // whole chunk.
                for (int level = 1; level < levels && side.inner; ++level)
                    drop = std::max(drop, strayAlong(side.heights, 1 << level));
            }
            drop += 0.05f;  // and a little more, so no seam of single pixels shows

            TerrainChunk chunk;
            for (int level = 0; level < levels; ++level) {
                const std::vector<int> columns = samplesAlong(c0, c1, 1 << level);
                const std::vector<int> rows = samplesAlong(r0, r1, 1 << level);
                MeshData mesh;
                for (int r : rows) {
                    for (int c : columns) mesh.vertices.push_back(vertex(c, r));
                }
                const size_t across = columns.size();
                auto at = [across](size_t c, size_t r) { return static_cast<uint32_t>(r * across + c); };
                for (size_t r = 0; r + 1 < rows.size(); ++r) {
                    for (size_t c = 0; c + 1 < across; ++c) {
                        // Seen from above (+y), a -> d -> e runs counter-clockwise: x right, z toward the
                        // viewer.
                        const uint32_t a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
                        mesh.indices.insert(mesh.indices.end(), {a, d, e, a, e, b});
                    }
                }
                // Hangs a strip of quads under a line of surface vertices, given by their indices.
                // The bottom vertices keep the normal and colour of those above, so the strip is
                // shaded like the edge it hangs from.
                auto skirt = [&](const Side& side, const std::vector<uint32_t>& line) {
                    if (!side.inner) return;
                    for (size_t k = 0; k + 1 < line.size(); ++k) {
                        // Copies, not references: the push_backs below may move the vertex
                        // storage.
                        const MeshVertex top0 = mesh.vertices[line[k]], top1 = mesh.vertices[line[k + 1]];
                        MeshVertex bottom0 = top0, bottom1 = top1;
                        bottom0.position.y -= drop;
                        bottom1.position.y -= drop;
                        const auto first = static_cast<uint32_t>(mesh.vertices.size());
                        mesh.vertices.push_back(bottom0);
                        mesh.vertices.push_back(bottom1);
                        // Vertex t lies under q and u under p.
                        const uint32_t p = line[k], q = line[k + 1], t = first + 1, u = first;
                        // Facing out of the chunk, the way the neighbour's gap is seen from.
                        if (dot(cross(top1.position - top0.position, bottom1.position - top0.position),
                                side.out) > 0) {
                            mesh.indices.insert(mesh.indices.end(), {p, q, t, p, t, u});
                        } else {
                            // Lines on opposite sides run the same way along the grid, so one of
                            // the two needs its triangles turned round. On the low z side, going
                            // +x and then down gives a cross product towards -z, which is outward
                            // and keeps the order above.
                            mesh.indices.insert(mesh.indices.end(), {p, t, q, p, u, t});
                        }
                    }
                };
                std::vector<uint32_t> line;
                for (size_t c = 0; c < across; ++c) line.push_back(at(c, 0));
                skirt(sides[0], line);
                line.clear();
                for (size_t c = 0; c < across; ++c) line.push_back(at(c, rows.size() - 1));
                skirt(sides[1], line);
                line.clear();
                for (size_t r = 0; r < rows.size(); ++r) line.push_back(at(0, r));
                skirt(sides[2], line);
                line.clear();
                for (size_t r = 0; r < rows.size(); ++r) line.push_back(at(across - 1, r));
                skirt(sides[3], line);
                // Levels are pushed in order, so a mesh's index in steps is its level.
                chunk.steps.push_back(std::move(mesh));
            }
            chunks.push_back(std::move(chunk));
        }
    }
    return chunks;
}

// A distance right on a limit keeps the finer level. At 60 metres the reach grows from 28 to 56 to
// 112, which gives level 2, or the coarsest there is if that comes sooner.
int terrainLevelAt(float distance, int levels) {
    // Every sample within this many metres, then half as many samples each time it doubles.
    constexpr float kFullDetail = 28.0f;
    int level = 0;
    for (float reach = kFullDetail; distance > reach && level + 1 < levels; reach *= 2.0f) ++level;
    return level;
}

// Expects at least one cell. Corners are passed in the order a, d, e, b, which runs
// counter-clockwise seen from above, like the ground's triangles.
MeshData makeFlatGrid(int cells) {
    MeshData mesh;
    float step = 1.0f / static_cast<float>(cells);
    for (int r = 0; r < cells; ++r) {
        for (int c = 0; c < cells; ++c) {
            float x0 = -0.5f + step * static_cast<float>(c), z0 = -0.5f + step * static_cast<float>(r);
            Vec3 a{x0, 0, z0}, b{x0 + step, 0, z0}, d{x0, 0, z0 + step}, e{x0 + step, 0, z0 + step};
            mesh.addQuad(a, d, e, b, Color::white());
        }
    }
    return mesh;
}

}  // namespace mf
