#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec3.h"

namespace mf {

// What shapes a terrain. The same fields always give the same grid, so a level looks
// and plays the same on every machine.
struct TerrainRecipe {
    Vec3 size{64.0f, 8.0f, 64.0f};  // extent along x, tallest hill, extent along z
    int32_t resolution = 65;        // samples along each side
    int32_t seed = 1;
    int32_t hills = 6;  // rounded rises up to size.y
    int32_t lakes = 0;  // basins down to lakeDepth below the base
    float lakeDepth = 2.0f;
    float roughness = 0.05f;      // small bumps, as a share of size.y
    float flatRadius = 4.0f;      // level ground at height 0 around each flat spot
    std::vector<Vec3> flatSpots;  // in the grid's frame (its centre is the origin)
};

// A square height grid centred on its origin: sample (i, j) lies at
// x = -size.x/2 + i * spacingX, z = -size.z/2 + j * spacingZ. Between samples the surface
// is two triangles per cell split along the diagonal from (i+1, j) to (i, j+1), the way
// the collision shape and the renderer cut it.
class TerrainGrid {
public:
    explicit TerrainGrid(const TerrainRecipe& recipe);

    int32_t resolution() const { return resolution_; }
    Vec3 size() const { return size_; }
    float spacingX() const { return size_.x / static_cast<float>(resolution_ - 1); }
    float spacingZ() const { return size_.z / static_cast<float>(resolution_ - 1); }
    float sample(int32_t i, int32_t j) const;                       // throws IndexOutOfRange off the grid
    const std::vector<float>& samples() const { return heights_; }  // row j holds samples i
    float lowest() const { return lowest_; }
    float highest() const { return highest_; }

    // The surface height at a point of the grid's frame; off the grid, the nearest edge.
    float heightAt(float x, float z) const;

private:
    int32_t resolution_;
    Vec3 size_;
    std::vector<float> heights_;
    float lowest_ = 0.0f;
    float highest_ = 0.0f;
};

}  // namespace mf
