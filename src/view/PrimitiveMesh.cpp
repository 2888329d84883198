#include <cmath>
#include <numbers>
#include <stdexcept>

#include "view/MeshData.h"

namespace mf {

void MeshData::addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 normal = cross(b - a, c - a).normalized();
    auto first = static_cast<uint32_t>(vertices.size());
    for (Vec3 p : {a, b, c}) vertices.push_back({p, normal, color});
    for (uint32_t i = 0; i < 3; ++i) indices.push_back(first + i);
}

void MeshData::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

void addBox(MeshData& mesh, Color color) {
    const float h = 0.5f;
    auto p = [h](float x, float y, float z) { return Vec3{x * h, y * h, z * h}; };
    mesh.addQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // +z
    mesh.addQuad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // -z
    mesh.addQuad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);      // +x
    mesh.addQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);  // -x
    mesh.addQuad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), color);      // +y
    mesh.addQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);  // -y
}

// A surface of revolution about y from a profile of (radius, height) points, bottom to top.
void addLathe(MeshData& mesh, const std::vector<std::pair<float, float>>& profile, int sides, Color color) {
    auto at = [sides](float radius, float y, int side) {
        float angle = kTau * static_cast<float>(side % sides) / static_cast<float>(sides);
        return Vec3{radius * std::sin(angle), y, radius * std::cos(angle)};
    };
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        auto [r0, y0] = profile[ring];
        auto [r1, y1] = profile[ring + 1];
        for (int side = 0; side < sides; ++side) {
            Vec3 a = at(r0, y0, side), b = at(r0, y0, side + 1);
            Vec3 c = at(r1, y1, side + 1), d = at(r1, y1, side);
            if (r0 > 1e-6f) mesh.addTriangle(a, b, c, color);
            if (r1 > 1e-6f) mesh.addTriangle(a, c, d, color);
        }
    }
}

// A rounded profile: a lower cap centred at yLow and an upper cap centred at yHigh, both of
// horizontal radius 0.5 and vertical radius capHeight; equal centres make a sphere.
std::vector<std::pair<float, float>> roundedProfile(int ringsPerCap, float capHeight, float yLow,
                                                    float yHigh) {
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= ringsPerCap; ++i) {  // bottom pole to equator
        float angle =
            std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(ringsPerCap);
        profile.emplace_back(0.5f * std::sin(angle), yLow - capHeight * std::cos(angle));
    }
    for (int i = yHigh > yLow ? 0 : 1; i <= ringsPerCap; ++i) {  // equator to top pole
        float angle =
            std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(ringsPerCap);
        profile.emplace_back(i == ringsPerCap ? 0.0f : 0.5f * std::cos(angle),
                             yHigh + capHeight * std::sin(angle));
    }
    return profile;
}

}  // namespace

MeshData makePrimitive(const std::string& shape, Color color) {
    MeshData mesh;
    if (shape == "box") {
        addBox(mesh, color);
    } else if (shape == "sphere") {
        addLathe(mesh, roundedProfile(3, 0.5f, 0.0f, 0.0f), 10, color);
    } else if (shape == "cylinder") {
        addLathe(mesh, {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}}, 10, color);
    } else if (shape == "cone") {
        addLathe(mesh, {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, 10, color);
    } else if (shape == "capsule") {
        // Fills the unit box like the others: rounded ends a quarter high, a straight middle.
        addLathe(mesh, roundedProfile(3, 0.25f, -0.25f, 0.25f), 10, color);
    } else {
        throw std::invalid_argument("unknown shape '" + shape + "'");
    }
    return mesh;
}

}  // namespace mf
