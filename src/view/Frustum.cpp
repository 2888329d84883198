/*
 * Reduces meshes to balls and tests them against six planes taken from a view-projection matrix. A
 * mesh's ball is built in its own space, carried into the world by its matrix, then classified by
 * signed distance to each plane. The matrix and the ball must therefore share the same world
 * space.
 */
#include "view/Frustum.h"

#include <algorithm>
#include <cmath>

#include "view/MeshData.h"

namespace mf {

Sphere boundingSphere(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty()) return {};
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    Vec3 low = vertices.front().position, high = low;
    for (const MeshVertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
    Sphere s{(low + high) * 0.5f, 0.0f};
    for (const MeshVertex& v : vertices) s.radius = std::max(s.radius, (v.position - s.centre).length());
    return s;
}

Sphere transformed(const Mat4& world, Sphere local) {
    const float* m = world.m;
    // The first three columns are where the unit axes land, so scales of 1, 2 and 3 grow the
    // radius by 3.
    float scale = std::max(
        {Vec3{m[0], m[1], m[2]}.length(), Vec3{m[4], m[5], m[6]}.length(), Vec3{m[8], m[9], m[10]}.length()});
    return {world.transformPoint(local.centre), local.radius * scale};
}

Frustum::Frustum(const Mat4& viewProj) {
    // Each plane is the last row of the matrix plus or minus one of the others: a clip-space
    // point is inside where -w <= x, y, z <= w.
    auto row = [&](int r) {
        return std::array<float, 4>{viewProj.at(r, 0), viewProj.at(r, 1), viewProj.at(r, 2),
                                    viewProj.at(r, 3)};
    };
    const std::array<float, 4> w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (int sign = 0; sign < 2; ++sign) {
            const float s = sign == 0 ? 1.0f : -1.0f;
            Vec3 normal{w[0] + s * a[0], w[1] + s * a[1], w[2] + s * a[2]};
            float offset = w[3] + s * a[3];
            // Unit normals make the plane's value a true distance, which classify compares with
            // the radius.
            float length = normal.length();
            if (length > 0.0f) {
                normal = normal / length;
                offset /= length;
            }
            const int plane = axis * 2 + sign;
            planes_[static_cast<size_t>(plane)] = {normal, offset};
        }
    }
}

Frustum::Side Frustum::classify(Sphere s) const {
    Side side = Side::Inside;
    for (const Plane& p : planes_) {
        float distance = dot(p.normal, s.centre) + p.offset;
        if (distance < -s.radius) return Side::Outside;
        // No early return here: a later plane may still put the ball wholly outside.
        if (distance < s.radius) side = Side::Straddling;
    }
    return side;
}

}  // namespace mf
