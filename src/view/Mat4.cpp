/*
 * Builds the transforms that take points from a part's own space to the world, to the camera and
 * to clip space, and multiplies and inverts them. Vectors are columns, so in a product the
 * rightmost matrix acts first. The builders start from the identity that a new matrix holds and
 * write just the entries that differ. Angles come in as degrees and are turned into radians here.
 */
#include "view/Mat4.h"

#include <cmath>
#include <numbers>

namespace mf {

namespace {
float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
}  // namespace

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotationEuler(Vec3 degrees) {
    // Turns axis a toward axis b by the angle and leaves the third axis alone, so the order of the
    // two arguments sets the direction of the turn.
    auto axis = [](int a, int b, float angle) {
        Mat4 r;
        float c = std::cos(angle), s = std::sin(angle);
        r.at(a, a) = c;
        r.at(a, b) = -s;
        r.at(b, a) = s;
        r.at(b, b) = c;
        return r;
    };
    // About x: y toward z; about y: z toward x (yaw turns +z toward +x); about z: x toward y.
    Mat4 rx = axis(1, 2, radians(degrees.x));
    Mat4 ry = axis(2, 0, radians(degrees.y));
    Mat4 rz = axis(0, 1, radians(degrees.z));
    // Read from the right: roll about z first, then pitch about x, then yaw about y. Swapping
    // factors would change each pose that turns about more than one axis.
    return ry * rx * rz;
}

// The planes must differ and the aspect must not be 0, as both are divided by. A field of 90
// degrees gives f = 1, so at aspect 2 the x scale is 0.5.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Mat4 r;
    float f = 1.0f / std::tan(radians(fovYDegrees) / 2.0f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth runs from -1 at the near plane to 1 at the far one. With planes at 1 and 3 the entries
    // are -2 and -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w = 3.
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2.0f * farZ * nearZ / (nearZ - farZ);
    // Puts -z, the distance in front of the camera, into w, so the later divide shrinks what is
    // far away. The identity's 1 in the corner has to go, or it would add to that distance.
    r.at(3, 2) = -1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 2.0f / (right - left);
    r.at(1, 1) = 2.0f / (top - bottom);
    // Negative because the camera looks down -z: with planes at 1 and 3, z = -1 lands on -1 and z
    // = -3 on 1. Here w stays 1, so size does not change with distance.
    r.at(2, 2) = -2.0f / (farZ - nearZ);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // Our world is left-handed (y up, +z forward, +x right) and GL's eye space is
    // right-handed, so right is up x forward: an object at the camera's +x lands on the
    // screen's right. The view mirrors, which is why the renderer's front faces are clockwise.
    Vec3 f = (target - eye).normalized();
    Vec3 s = cross(up, f).normalized();
    // With up and forward parallel their cross product has no direction, so +z stands in for up.
    // Straight down, this makes +x the screen's right.
    if (s.length() < 0.5f) s = cross(Vec3{0, 0, 1}, f).normalized();  // looking straight down
    // Already of unit length, since f and s are perpendicular unit vectors.
    Vec3 u = cross(f, s);
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(0, 1) = s.y;
    r.at(0, 2) = s.z;
    r.at(1, 0) = u.x;
    r.at(1, 1) = u.y;
    r.at(1, 2) = u.z;
    r.at(2, 0) = -f.x;
    r.at(2, 1) = -f.y;
    r.at(2, 2) = -f.z;
    // These offsets bring the eye to the origin. The third has no minus because its row holds -f.
    r.at(0, 3) = -dot(s, eye);
    r.at(1, 3) = -dot(u, eye);
    r.at(2, 3) = dot(f, eye);
    return r;
}

Mat4 Mat4::pose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    // The scale acts first, along the part's own axes, so an uneven scale turns with the part and
    // does not shear it.
    return translation(position) * rotationEuler(eulerDegrees) * scaling(scale);
}

// Leaves out the bottom row and the divide by w, so it suits poses and views but not a perspective
// matrix.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Skips the translation column, as a direction has no place. Scale still applies, so a unit vector
// may come back with another length.
Vec3 Mat4::transformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

// By cofactors: general enough for any pose or projection.
Mat4 inverse(const Mat4& a) {
    // Index 4 * col + row is used directly, so m[4] is row 0 of column 1. Each cofactor goes
    // straight to its transposed place, and the input is read while a separate matrix is filled.
    const float* m = a.m;
    Mat4 r;
    float* inv = r.m;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Reuses the first row of cofactors against the first column of the input, which gives the
    // determinant without further products of three.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The limit is absolute: a uniform scale of 0.0001 has a determinant of about 1e-12, so
    // anything smaller also yields the identity.
    if (std::abs(det) < 1e-12f) return Mat4::identity();
    for (float& v : r.m) v /= det;
    return r;
}

}  // namespace mf
