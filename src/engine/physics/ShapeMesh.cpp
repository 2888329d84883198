#include "engine/physics/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Errors.h"

namespace mf {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 16;  // around the vertical axis
constexpr int kRings = 8;      // from pole to pole

Vec3 scaled(Vec3 v, Vec3 size) {
    return {v.x * size.x, v.y * size.y, v.z * size.z};
}

void addTriangle(std::vector<Triangle>& out, Vec3 a, Vec3 b, Vec3 c) {
    // The poles of a revolved shape give slivers of no area; they carry no surface.
    if (cross(b - a, c - a).length() > 1e-9f) out.push_back({a, b, c});
}

void quad(std::vector<Triangle>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    addTriangle(out, a, b, c);
    addTriangle(out, a, c, d);
}

std::vector<Triangle> box() {
    std::vector<Triangle> out;
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    quad(out, p[0], p[3], p[2], p[1]);  // back
    quad(out, p[4], p[5], p[6], p[7]);  // front
    quad(out, p[0], p[4], p[7], p[3]);  // left
    quad(out, p[1], p[2], p[6], p[5]);  // right
    quad(out, p[3], p[7], p[6], p[2]);  // top
    quad(out, p[0], p[1], p[5], p[4]);  // bottom
    return out;
}

// (radius, height) points of an outline from the bottom to the top.
using Profile = std::vector<std::pair<float, float>>;

// The surface of revolution of a profile around the vertical axis.
std::vector<Triangle> revolve(const Profile& profile) {
    std::vector<Triangle> out;
    auto at = [&](size_t point, int segment) {
        auto [radius, y] = profile.at(point);
        float angle = 2.0f * kPi * static_cast<float>(segment) / kSegments;
        return Vec3{radius * std::sin(angle), y, radius * std::cos(angle)};
    };
    for (size_t point = 0; point + 1 < profile.size(); ++point) {
        for (int segment = 0; segment < kSegments; ++segment) {
            quad(out, at(point, segment), at(point + 1, segment), at(point + 1, segment + 1),
                 at(point, segment + 1));
        }
    }
    return out;
}

// Half a ball of `radius` around height `y`, from its pole to its equator (lower) or
// from its equator to its pole (upper).
void addCap(Profile& profile, float radius, float y, bool upper) {
    for (int ring = 0; ring <= kRings / 2; ++ring) {
        float polar = kPi * static_cast<float>(upper ? kRings / 2 + ring : ring) / kRings;
        profile.emplace_back(radius * std::sin(polar), y - radius * std::cos(polar));
    }
}

}  // namespace

std::vector<Triangle> shapeMesh(const std::string& shape, Vec3 size) {
    std::vector<Triangle> unit;
    if (shape == "box") {
        unit = box();
    } else if (shape == "sphere") {
        Profile profile;
        addCap(profile, 0.5f, 0.0f, false);
        addCap(profile, 0.5f, 0.0f, true);
        unit = revolve(profile);
    } else if (shape == "cylinder") {
        unit = revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}});
    } else if (shape == "cone") {
        unit = revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}});
    } else if (shape == "capsule") {
        // Caps as wide as the capsule: in unit height, the straight part is what the
        // width leaves of the length.
        float width = size.x > 0.0f ? size.x : 1.0f;
        float length = size.y > 0.0f ? size.y : 1.0f;
        float capHeight = std::min(0.5f, 0.5f * width / length);
        Profile profile;
        // Built in real proportions, then squeezed back to unit height below.
        float radius = 0.5f;
        float half = std::max(0.0f, 0.5f - capHeight) * length / width;
        addCap(profile, radius, -half, false);
        addCap(profile, radius, half, true);
        for (auto& [r, y] : profile) y *= width / length;
        unit = revolve(profile);
    } else {
        throw GameError("no mesh for the shape '" + shape + "'");
    }
    for (auto& triangle : unit) {
        for (auto& corner : triangle) corner = scaled(corner, size);
    }
    return unit;
}

}  // namespace mf
