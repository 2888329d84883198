/*
 * Converts between Euler angles and a 3x3 matrix, and applies, inverts and combines such matrices.
 * Trigonometry runs in double and the matrix is stored as float. euler() reads its angles back
 * from the exact cells fromEuler() fills, so the two must change together.
 */
#include "Rotation.h"

#include <algorithm>
#include <cmath>

namespace mf {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
}  // namespace

// fmod keeps the sign of its input, so negative results are lifted by a full turn: -90 becomes
// 270, and 750 becomes 30.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative leaves 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Rotation Rotation::identity() {
    return Rotation();
}

Rotation Rotation::fromEuler(Vec3 degrees) {
    double cx = std::cos(degrees.x * kDegToRad), sx = std::sin(degrees.x * kDegToRad);
    double cy = std::cos(degrees.y * kDegToRad), sy = std::sin(degrees.y * kDegToRad);
    double cz = std::cos(degrees.z * kDegToRad), sz = std::sin(degrees.z * kDegToRad);
    // Ry * Rx * Rz: z is applied first, then x, then y.
    Rotation r;
    r.m_[0][0] = static_cast<float>(cy * cz + sy * sx * sz);
    r.m_[0][1] = static_cast<float>(-cy * sz + sy * sx * cz);
    r.m_[0][2] = static_cast<float>(sy * cx);
    r.m_[1][0] = static_cast<float>(cx * sz);
    r.m_[1][1] = static_cast<float>(cx * cz);
    r.m_[1][2] = static_cast<float>(-sx);
    r.m_[2][0] = static_cast<float>(-sy * cz + cy * sx * sz);
    r.m_[2][1] = static_cast<float>(sy * sz + cy * sx * cz);
    r.m_[2][2] = static_cast<float>(cy * cx);
    return r;
}

Vec3 Rotation::euler() const {
    // This cell holds -sin(x). Rounding can push it slightly past 1, where asin would return NaN,
    // hence the clamp.
    double sx = std::clamp(-static_cast<double>(m_[1][2]), -1.0, 1.0);
    double x = std::asin(sx);
    double y = 0.0;
    double z = 0.0;
    // Past this limit, about a quarter of a degree from vertical, cos(x) is near zero and the
    // cells used for y and z carry little but rounding. Angles (90, 30, 10) then come back as (90,
    // 20, 0), which is the same rotation.
    if (std::abs(sx) < 0.99999) {
        y = std::atan2(m_[0][2], m_[2][2]);
        z = std::atan2(m_[1][0], m_[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        y = std::atan2(-m_[2][0], m_[0][0]);
    }
    return {wrapDegrees(static_cast<float>(x * kRadToDeg)), wrapDegrees(static_cast<float>(y * kRadToDeg)),
            wrapDegrees(static_cast<float>(z * kRadToDeg))};
}

Vec3 Rotation::apply(Vec3 v) const {
    return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z,
            m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
            m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
}

// Swapping rows and columns inverts the matrix only because a rotation's axes are perpendicular
// and of unit length.
Rotation Rotation::transposed() const {
    Rotation t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t.m_[i][j] = m_[j][i];
    return t;
}

bool Rotation::isIdentity() const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::abs(m_[i][j] - (i == j ? 1.0f : 0.0f)) > 1e-6f) return false;
    return true;
}

// The product applies b first, then a.
Rotation operator*(const Rotation& a, const Rotation& b) {
    Rotation r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k) sum += a.m_[i][k] * b.m_[k][j];
            r.m_[i][j] = sum;
        }
    return r;
}

}  // namespace mf
