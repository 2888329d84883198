#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <cstring>

#include "platform/Node.h"
#include "platform/Vec3.h"

namespace mf {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A float's bits, so "the same to the bit" tells -0 from 0 and finds a NaN equal to itself.
inline uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline bool sameBits(const btVector3& a, const btVector3& b) {
    return bitsOf(a.x()) == bitsOf(b.x()) && bitsOf(a.y()) == bitsOf(b.y()) && bitsOf(a.z()) == bitsOf(b.z());
}
inline bool sameBits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row) {
        if (!sameBits(a.getBasis()[row], b.getBasis()[row])) return false;
    }
    return sameBits(a.getOrigin(), b.getOrigin());
}

// The node's world rotation as a matrix whose columns are its right, up and forward axes.
// Built from the node's own directions, so it agrees with the scene graph whatever the
// Euler convention.
btMatrix3x3 nodeBasis(const Node& node);

// Euler degrees (applied z, then x, then y) of a rotation matrix.
Vec3 eulerDegrees(const btMatrix3x3& basis);

// Where a shape sits: the node's pose with the shape's centre offset in the node's frame.
btTransform shapeTransform(const Node& node, Vec3 center);

}  // namespace mf
