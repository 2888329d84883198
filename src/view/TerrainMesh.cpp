#include "view/TerrainMesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace mf {

void HeightGrid::check() const {
    if (columns < 2 || rows < 2) throw std::invalid_argument("a height grid needs at least 2x2 samples");
    if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        throw std::invalid_argument("a height grid of " + std::to_string(columns) + "x" +
                                    std::to_string(rows) + " has " + std::to_string(heights.size()) +
                                    " samples");
    }
}

float HeightGrid::at(int column, int row) const {
    return heights.at(static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column));
}

namespace {

Color mixColor(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) +
                                    (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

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

MeshData buildTerrainMesh(const HeightGrid& grid) {
    grid.check();
    const auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
    const float lowest = *low;  // a plain value: clang lets no lambda capture a structured binding
    float span = std::max(*high - lowest, 1e-3f);
    float cellX = grid.width / static_cast<float>(grid.columns - 1);
    float cellZ = grid.depth / static_cast<float>(grid.rows - 1);
    auto point = [&](int c, int r) {
        return Vec3{-grid.width / 2 + cellX * static_cast<float>(c), grid.at(c, r),
                    -grid.depth / 2 + cellZ * static_cast<float>(r)};
    };
    // Each sample's normal from its neighbours' heights, so light and colour run smoothly
    // across the cells and the grid does not show.
    auto normalAt = [&](int c, int r) {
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
    MeshData mesh;
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.columns; ++c) {
            MeshVertex a = vertex(c, r), b = vertex(c + 1, r), d = vertex(c, r + 1), e = vertex(c + 1, r + 1);
            // Seen from above (+y), a -> d -> e runs counter-clockwise: x right, z toward the viewer.
            for (auto [p, q, t] : {std::tuple{a, d, e}, std::tuple{a, e, b}}) {
                auto first = static_cast<uint32_t>(mesh.vertices.size());
                for (const MeshVertex& v : {p, q, t}) mesh.vertices.push_back(v);
                for (uint32_t i = 0; i < 3; ++i) mesh.indices.push_back(first + i);
            }
        }
    }
    return mesh;
}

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
