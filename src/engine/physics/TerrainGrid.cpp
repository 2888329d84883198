/*
 * Builds a square field of ground heights from a recipe and answers height queries on it. The
 * constructor does all the shaping: it draws hills, lakes and a coarse lattice of roughness from
 * one seeded generator, then sums, clamps and flattens them sample by sample. Afterwards sample()
 * reads one stored height, and heightAt() blends the three corners of the triangle under a point.
 * As the draws share one generator, their order is part of what a seed means: an extra draw
 * changes whatever is drawn after it.
 */
#include "engine/physics/TerrainGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Errors.h"

namespace mf {

namespace {

// A small generator of our own so every platform draws the same numbers.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // Keeps the top 24 bits of the draw, as many as a float holds exactly, so the result runs from
    // 0 up to but not including 1.
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

// A round rise of height 1 at its middle, 0 from `radius` out, smooth at both ends.
float bump(float dx, float dz, float radius) {
    // Squared distances spare a square root. Halfway out d2 is 0.25, so the rise there is 0.75 *
    // 0.75 = 0.5625.
    float d2 = (dx * dx + dz * dz) / (radius * radius);
    if (d2 >= 1.0f) return 0.0f;
    float fall = 1.0f - d2;
    return fall * fall;
}

float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// One hill or lake in the grid's frame. A lake is a feature with a negative height, so both go
// through the same sum.
struct Feature {
    float x, z, radius, height;
};

}  // namespace

TerrainGrid::TerrainGrid(const TerrainRecipe& recipe) : resolution_(recipe.resolution), size_(recipe.size) {
    // Two samples a side is the least that makes a cell: the spacing divides by resolution - 1,
    // and heightAt reads both ends of a cell.
    if (resolution_ < 2 || resolution_ > 4097) {
        throw GameError("terrain resolution " + std::to_string(resolution_) + " is outside 2..4097");
    }
    // Asked as "not all good" so that a NaN size is refused too, since comparisons with NaN are
    // false.
    if (!(size_.x > 0.0f && size_.z > 0.0f && size_.y >= 0.0f)) {
        throw GameError("terrain size needs a width and a depth above 0 and a height of 0 or more");
    }
    if (recipe.hills < 0 || recipe.lakes < 0) throw GameError("terrain hills and lakes cannot be negative");

    // The step through 32 bits keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295.
    Random random(static_cast<uint64_t>(static_cast<uint32_t>(recipe.seed)));
    float span = std::min(size_.x, size_.z);
    std::vector<Feature> features;
    for (int32_t n = 0; n < recipe.hills; ++n) {
        // Values in braces are evaluated from left to right, so the draws come as x, z, radius,
        // height on every compiler. Function arguments would not promise that.
        features.push_back({random.between(-0.45f, 0.45f) * size_.x, random.between(-0.45f, 0.45f) * size_.z,
                            random.between(0.08f, 0.25f) * span, random.between(0.4f, 1.0f) * size_.y});
    }
    // Lakes are drawn after the hills, so a change in their number leaves the hills of a seed
    // where they were.
    for (int32_t n = 0; n < recipe.lakes; ++n) {
        features.push_back({random.between(-0.4f, 0.4f) * size_.x, random.between(-0.4f, 0.4f) * size_.z,
                            random.between(0.08f, 0.18f) * span, -recipe.lakeDepth});
    }
    // Roughness: a coarse lattice of random offsets, blended between lattice points.
    constexpr int32_t kLattice = 9;
    std::vector<float> lattice(static_cast<size_t>(kLattice) * static_cast<size_t>(kLattice));
    for (float& value : lattice) value = random.between(-1.0f, 1.0f);
    auto rough = [&](float u, float v) {
        float fu = u * (kLattice - 1);
        float fv = v * (kLattice - 1);
        // The last cell is 7, so u = 1 gives fu = 8, cell 7 and fraction 1 instead of a read past
        // the lattice.
        int32_t iu = std::clamp(static_cast<int32_t>(fu), 0, kLattice - 2);
        int32_t iv = std::clamp(static_cast<int32_t>(fv), 0, kLattice - 2);
        float su = smoothstep(0.0f, 1.0f, fu - static_cast<float>(iu));
        float sv = smoothstep(0.0f, 1.0f, fv - static_cast<float>(iv));
        auto at = [&](int32_t a, int32_t b) {
            return lattice.at(static_cast<size_t>(b) * static_cast<size_t>(kLattice) +
                              static_cast<size_t>(a));
        };
        float low = at(iu, iv) + (at(iu + 1, iv) - at(iu, iv)) * su;
        float high = at(iu, iv + 1) + (at(iu + 1, iv + 1) - at(iu, iv + 1)) * su;
        return low + (high - low) * sv;
    };

    // Where a flat spot's smoothing reaches 1, if the radius leaves it any room at all.
    const float farApart =
        recipe.flatRadius > 0.0f && std::isfinite(2.0f * recipe.flatRadius) ? 2.0f * recipe.flatRadius : 0.0f;
    heights_.resize(static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_));
    for (int32_t j = 0; j < resolution_; ++j) {
        for (int32_t i = 0; i < resolution_; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(resolution_ - 1);
            float v = static_cast<float>(j) / static_cast<float>(resolution_ - 1);
            float x = (u - 0.5f) * size_.x;
            float z = (v - 0.5f) * size_.z;
            float height = recipe.roughness * size_.y * rough(u, v);
            for (const Feature& f : features) height += f.height * bump(x - f.x, z - f.z, f.radius);
            // Overlapping features add up, so the sum is cut to the recipe's range before the flat
            // spots pull it toward 0.
            height = std::clamp(height, -recipe.lakeDepth, size_.y);
            // Level ground around the spots the level needs flat (start, prey, finish).
            for (const Vec3& spot : recipe.flatSpots) {
                // Twice the radius out along either axis, the distance is at least that
                // too, where the ground keeps its whole height: no need to measure it.
                if (farApart > 0.0f && (std::abs(x - spot.x) >= farApart || std::abs(z - spot.z) >= farApart))
                    continue;
                float distance = std::hypot(x - spot.x, z - spot.z);
                // With a flatRadius of 4, a distance up to 4 gives 0, 6 gives 0.5, and 8 or more
                // gives 1.
                float keep = smoothstep(recipe.flatRadius, 2.0f * recipe.flatRadius, distance);
                height *= keep;
            }
            heights_[static_cast<size_t>(j) * static_cast<size_t>(resolution_) + static_cast<size_t>(i)] =
                height;
        }
    }
    auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    lowest_ = *low;
    highest_ = *high;
}

float TerrainGrid::sample(int32_t i, int32_t j) const {
    // Each index is checked by itself: an i equal to the resolution would otherwise read the first
    // sample of the next row.
    if (i < 0 || j < 0 || i >= resolution_ || j >= resolution_) {
        throw IndexOutOfRange("terrain sample (" + std::to_string(i) + ", " + std::to_string(j) +
                              ") outside a grid of " + std::to_string(resolution_));
    }
    return heights_[static_cast<size_t>(j) * static_cast<size_t>(resolution_) + static_cast<size_t>(i)];
}

float TerrainGrid::heightAt(float x, float z) const {
    float gx = std::clamp((x + 0.5f * size_.x) / spacingX(), 0.0f, static_cast<float>(resolution_ - 1));
    float gz = std::clamp((z + 0.5f * size_.z) / spacingZ(), 0.0f, static_cast<float>(resolution_ - 1));
    // On the far edge of a 65-sample grid gx is 64, so the cell is 63 with fx = 1, and i + 1 stays
    // on the grid.
    int32_t i = std::min(static_cast<int32_t>(gx), resolution_ - 2);
    int32_t j = std::min(static_cast<int32_t>(gz), resolution_ - 2);
    float fx = gx - static_cast<float>(i);
    float fz = gz - static_cast<float>(j);
    float h00 = sample(i, j);
    float h10 = sample(i + 1, j);
    float h01 = sample(i, j + 1);
    float h11 = sample(i + 1, j + 1);
    // The first formula is the triangle at (i, j), the second the one at (i+1, j+1); on the
    // diagonal both give the same height. With h00 = 0, h10 = 4, h01 = 8 and fx = fz = 0.25 the
    // result is 1 + 2 = 3.
    if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

}  // namespace mf
