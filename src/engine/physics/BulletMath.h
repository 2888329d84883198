#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/Node.h"
#include "platform/Vec3.h"

namespace mf {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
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
