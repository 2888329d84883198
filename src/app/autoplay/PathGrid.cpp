/*
 * Keeps a square grid of open and closed cells and finds shortest walks across it. The survey
 * fills the cells a few at a time through the probe, and they count as closed until probed, so a
 * route asked for earlier sees only part of the ground. A route moves both ends to open cells,
 * runs an A* search between them and returns cell centres at height 0.
 */
#include "app/autoplay/PathGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace mf {

// A half size of 60 with cells of 1 gives 120 cells a side, 14400 in all. The size of open_ is
// computed from side_, so side_ has to be declared before it.
PathGrid::PathGrid(Vec3 centre, float halfSize, float cellSize, Probe landsOnGround)
    : origin_{centre.x - halfSize, 0.0f, centre.z - halfSize},
      cell_(cellSize),
      side_(std::max(1, static_cast<int32_t>(std::ceil(2.0f * halfSize / cellSize)))),
      open_(static_cast<size_t>(side_) * static_cast<size_t>(side_), 0),
      landsOnGround_(std::move(landsOnGround)) {}

bool PathGrid::survey(int32_t cells) {
    // next_ carries over between calls, so each call resumes at the first cell not yet probed.
    for (int32_t n = 0; n < cells && !surveyed(); ++n, ++next_) {
        Vec3 at = centreOf(next_);
        open_.at(static_cast<size_t>(next_)) = landsOnGround_(at.x, at.z) ? 1 : 0;
    }
    return surveyed();
}

int32_t PathGrid::cellOf(Vec3 at) const {
    // Positions outside the square are clamped to its edge cells, so the index is valid for them
    // too.
    int32_t i = std::clamp(static_cast<int32_t>(std::floor((at.x - origin_.x) / cell_)), 0, side_ - 1);
    int32_t j = std::clamp(static_cast<int32_t>(std::floor((at.z - origin_.z) / cell_)), 0, side_ - 1);
    return j * side_ + i;
}

Vec3 PathGrid::centreOf(int32_t cell) const {
    int32_t i = cell % side_;
    int32_t j = cell / side_;
    return {origin_.x + (static_cast<float>(i) + 0.5f) * cell_, 0.0f,
            origin_.z + (static_cast<float>(j) + 0.5f) * cell_};
}

bool PathGrid::open(Vec3 at) const {
    return open_.at(static_cast<size_t>(cellOf(at))) != 0;
}

// Rings outward until an open cell turns up; -1 when the whole map is closed.
int32_t PathGrid::nearestOpen(int32_t cell) const {
    int32_t ci = cell % side_;
    int32_t cj = cell / side_;
    for (int32_t r = 0; r < side_; ++r) {
        int32_t best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int32_t j = std::max(0, cj - r); j <= std::min(side_ - 1, cj + r); ++j) {
            for (int32_t i = std::max(0, ci - r); i <= std::min(side_ - 1, ci + r); ++i) {
                // Skips the inside of the square, which smaller rings have already covered; ring 0
                // is the cell itself.
                if (std::max(std::abs(i - ci), std::abs(j - cj)) != r) continue;
                const int32_t cell = j * side_ + i;
                if (!open_.at(static_cast<size_t>(cell))) continue;
                // Cells of one ring differ in distance: in ring 2 a side cell is 2 away, a corner
                // 2.83.
                float d = std::hypot(static_cast<float>(i - ci), static_cast<float>(j - cj));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = j * side_ + i;
                }
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

// The path includes both end cells; it is empty when no cell is open or the two ends are not
// connected. Although const, this writes the search buffers kept in the grid, so two threads must
// not search the same grid at once.
std::vector<Vec3> PathGrid::route(Vec3 from, Vec3 to) const {
    int32_t start = nearestOpen(cellOf(from));
    int32_t goal = nearestOpen(cellOf(to));
    if (start < 0 || goal < 0) return {};
    const size_t cells = open_.size();
    // The buffers are cleared only on first use or when the search number runs out. Otherwise a
    // new number makes all older entries count as unreached, which spares a pass over the whole
    // grid.
    if (reachedIn_.size() != cells || search_ == std::numeric_limits<uint32_t>::max()) {
        cost_.assign(cells, 0.0f);
        came_.assign(cells, -1);
        reachedIn_.assign(cells, 0);
        search_ = 0;
    }
    // Numbers start at 1, because a stamp of 0 means never reached.
    const uint32_t search = ++search_;
    auto cost = [&](int32_t cell) {
        const auto at = static_cast<size_t>(cell);
        return reachedIn_.at(at) == search ? cost_.at(at) : std::numeric_limits<float>::max();
    };
    auto came = [&](int32_t cell) {
        const auto at = static_cast<size_t>(cell);
        return reachedIn_.at(at) == search ? came_.at(at) : -1;
    };
    auto reach = [&](int32_t cell, float value, int32_t before) {
        const auto at = static_cast<size_t>(cell);
        reachedIn_.at(at) = search;
        cost_.at(at) = value;
        came_.at(at) = before;
    };
    // The cost of the walk if nothing were in the way: 3 columns and 1 row give 3.41, one diagonal
    // and two straight steps. It never exceeds the real cost, so the first time the goal is taken
    // from the heap its route is shortest.
    auto heuristic = [&](int32_t cell) {
        const int32_t columns = cell % side_ - goal % side_;
        const int32_t rows = cell / side_ - goal / side_;
        float dx = std::fabs(static_cast<float>(columns));
        float dz = std::fabs(static_cast<float>(rows));
        return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
    };
    // A heap of (estimate, cell), least first, worked as std::priority_queue works its own.
    std::vector<std::pair<float, int32_t>>& frontier = frontier_;
    frontier.clear();
    auto push = [&](float estimate, int32_t cell) {
        frontier.emplace_back(estimate, cell);
        std::push_heap(frontier.begin(), frontier.end(), std::greater<>{});
    };
    reach(start, 0.0f, -1);
    push(heuristic(start), start);
    while (!frontier.empty()) {
        // The entry is copied out first, since the pop reorders the heap.
        auto [estimate, cell] = frontier.front();
        std::pop_heap(frontier.begin(), frontier.end(), std::greater<>{});
        frontier.pop_back();
        if (cell == goal) break;
        float here = cost(cell);
        // A cell reached more cheaply is pushed again rather than updated, so its older, dearer
        // entry is dropped here. The small margin keeps float rounding from discarding a current
        // one.
        if (estimate - heuristic(cell) > here + 1e-4f) continue;  // a stale entry
        int32_t ci = cell % side_;
        int32_t cj = cell / side_;
        for (int32_t dj = -1; dj <= 1; ++dj) {
            for (int32_t di = -1; di <= 1; ++di) {
                if (di == 0 && dj == 0) continue;
                int32_t ni = ci + di;
                int32_t nj = cj + dj;
                if (ni < 0 || nj < 0 || ni >= side_ || nj >= side_) continue;
                int32_t next = nj * side_ + ni;
                if (!open_.at(static_cast<size_t>(next))) continue;
                // No cutting a corner between two closed cells.
                const int32_t besideAcross = cj * side_ + ni;
                const int32_t besideAlong = nj * side_ + ci;
                // One closed cell beside the diagonal is enough to refuse it.
                if (di != 0 && dj != 0 &&
                    (!open_.at(static_cast<size_t>(besideAcross)) ||
                     !open_.at(static_cast<size_t>(besideAlong)))) {
                    continue;
                }
                float step = (di != 0 && dj != 0) ? 1.41421356f : 1.0f;
                if (here + step < cost(next)) {
                    reach(next, here + step, cell);
                    push(here + step + heuristic(next), next);
                }
            }
        }
    }
    // The start has no predecessor either, so a goal in the start cell is let through and gives a
    // path of one point.
    if (came(goal) < 0 && goal != start) return {};
    std::vector<Vec3> path;
    // Predecessors lead from the goal back to the start, hence the reversal afterwards.
    for (int32_t cell = goal; cell >= 0; cell = came(cell)) {
        path.push_back(centreOf(cell));
        if (cell == start) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace mf
