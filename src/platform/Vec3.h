/*
 * Supplies the vector arithmetic for positions and directions, passing small values by copy. The
 * compound operators are built on the plain ones, so each formula stands in one place.
 */
#pragma once

#include <cmath>

namespace mf {

// World vectors: y is up; in an object's own frame +z is forward and +x is right.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison without tolerance: results that differ by rounding are unequal.
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float len = length();
        // A vector too short to have a reliable direction gives zero instead of a division by
        // almost nothing, so the result may have length 0.
        return len > 1e-6f ? *this / len : Vec3{};
    }
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the operands flips the sign: up cross forward gives (1, 0, 0),
// which is right.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

}  // namespace mf
