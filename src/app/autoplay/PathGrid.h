#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Vec3.h"

namespace mf {

// A map of where the crocodile can walk, surveyed at the start of a level: square cells over the
// level, each open when a ball as wide as the crocodile dropped on it lands on the ground
// itself rather than on a tree, rock, fence, hut or cliff. Routes run over open cells.
class PathGrid {
public:
    using Probe = std::function<bool(float, float)>;

    // `landsOnGround(x, z)`: whether the dropped ball reaches the ground there. The survey
    // runs as survey() is called, so a large level is mapped over several frames.
    PathGrid(Vec3 centre, float halfSize, float cellSize, Probe landsOnGround);

    // Surveys up to `cells` more cells; true once the whole map is known.
    bool survey(int32_t cells);
    bool surveyed() const { return next_ >= static_cast<int32_t>(open_.size()); }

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
    Probe landsOnGround_;
    int32_t next_ = 0;  // the first cell not surveyed yet

    // The search's own room, kept between routes (the bot asks for one a few times a second): a
    // cell's cost and way in count only when it was reached in the search marked `search_`.
    mutable std::vector<float> cost_;
    mutable std::vector<int32_t> came_;
    mutable std::vector<uint32_t> reachedIn_;
    mutable uint32_t search_ = 0;
    mutable std::vector<std::pair<float, int32_t>> frontier_;
};

}  // namespace mf
