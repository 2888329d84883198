#pragma once

#include "platform/Vec3.h"

namespace mf {

// A rotation as a 3x3 matrix. Euler angles are degrees applied z, then x, then y; a
// positive yaw turns +z toward +x, a positive pitch turns +z toward -y.
class Rotation {
public:
    static Rotation identity();
    static Rotation fromEuler(Vec3 degrees);

    // Angles in 0..360 that give this rotation (pitch in -90..90 before wrapping).
    Vec3 euler() const;
    Vec3 apply(Vec3 v) const;
    Rotation transposed() const;  // the inverse
    bool isIdentity() const;
    friend Rotation operator*(const Rotation& a, const Rotation& b);

private:
    float m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// An angle brought into 0..360.
float wrapDegrees(float degrees);

}  // namespace mf
