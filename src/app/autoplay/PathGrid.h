#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Vec3.h"

namespace mf {

// A map of where the crocodile can walk, surveyed once per level: square cells over the
// level, each open when a ball as wide as the crocodile dropped on it lands on the ground
// itself rather than on a tree, rock, fence, hut or cliff. Routes run over open cells.
class PathGrid {
public:
    // `landsOnGround(x, z)`: whether the dropped ball reaches the ground there.
    PathGrid(Vec3 centre, float halfSize, float cellSize,
             const std::function<bool(float, float)>& landsOnGround);

    bool open(Vec3 at) const;
    // Cell centres from the cell of `from` to the cell of `to` (both moved to the nearest
    // open cell first), 8-connected and shortest; empty when there is no way.
    std::vector<Vec3> route(Vec3 from, Vec3 to) const;

private:
    int32_t cellOf(Vec3 at) const;
    Vec3 centreOf(int32_t cell) const;
    int32_t nearestOpen(int32_t cell) const;

    Vec3 origin_;  // corner of cell 0
    float cell_;
    int32_t side_;
    std::vector<uint8_t> open_;
};

}  // namespace mf
