#include "engine/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace mf {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}
}  // namespace

btMatrix3x3 nodeBasis(const Node& node) {
    btVector3 right = toBullet(node.transformDirection(kWorldRight));
    btVector3 up = toBullet(node.transformDirection(kWorldUp));
    btVector3 forward = toBullet(node.transformDirection(kWorldForward));
    return {right.x(), up.x(), forward.x(), right.y(), up.y(), forward.y(), right.z(), up.z(), forward.z()};
}

Vec3 eulerDegrees(const btMatrix3x3& m) {
    // R = Ry * Rx * Rz: m[1][2] = -sin(x), m[0][2] / m[2][2] give y, m[1][0] / m[1][1] give z.
    float sinX = std::clamp(-m[1][2], btScalar(-1), btScalar(1));
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        // Looking straight up or down: the z turn folds into the y turn.
        y = std::atan2(-m[2][0], m[0][0]);
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

btTransform shapeTransform(const Node& node, Vec3 center) {
    btMatrix3x3 basis = nodeBasis(node);
    btVector3 origin = toBullet(node.position()) + basis * toBullet(center);
    return btTransform(basis, origin);
}

}  // namespace mf
