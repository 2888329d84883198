#pragma once

#include "platform/Vec3.h"

namespace mf {

// Column-major 4x4 matrix, laid out the way GL uniforms take it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    // Euler degrees applied z, then x, then y: the scene files' convention.
    static Mat4 rotationEuler(Vec3 degrees);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    // A camera at `eye` looking at `target`: the camera's right (up x forward) is the
    // screen's right. It mirrors handedness, so faces wound counter-clockwise seen from
    // outside show clockwise on screen.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);
    // Translation, then rotation, then scale: a part's pose.
    static Mat4 pose(Vec3 position, Vec3 eulerDegrees, Vec3 scale);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

// The inverse of a pose or a projection; the identity for a singular matrix.
Mat4 inverse(const Mat4& a);

}  // namespace mf
