/*
 * Works out headings on the ground plane, dropping height throughout. freeDirection fans out from
 * the wanted heading with turnedY, and stickToward measures a heading against the camera's
 * flattened axes; the one thing remembered between calls is the side, which the caller holds.
 */
#include "app/autoplay/Steering.h"

#include <algorithm>
#include <cmath>

namespace mf {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Vec3 turnedY(Vec3 direction, float degrees) {
    float c = std::cos(degrees * kDegToRad);
    float s = std::sin(degrees * kDegToRad);
    return {direction.x * c + direction.z * s, 0.0f, -direction.x * s + direction.z * c};
}

Stick stickToward(Vec3 direction, Vec3 cameraForward, Vec3 cameraRight) {
    Vec3 forward = Vec3{cameraForward.x, 0.0f, cameraForward.z}.normalized();
    Vec3 right = Vec3{cameraRight.x, 0.0f, cameraRight.z}.normalized();
    // A camera looking straight down has no flat forward, so the world axes stand in.
    if (forward.length() == 0.0f || right.length() == 0.0f) {
        forward = kWorldForward;
        right = kWorldRight;
    }
    Vec3 flat = Vec3{direction.x, 0.0f, direction.z}.normalized();
    Stick stick{dot(flat, right), dot(flat, forward)};
    float biggest = std::max(std::fabs(stick.x), std::fabs(stick.y));
    if (biggest > 1.0f) stick = {stick.x / biggest, stick.y / biggest};
    return stick;
}

Vec3 freeDirection(Vec3 wanted, const std::function<bool(Vec3)>& blocked, float& side) {
    Vec3 flat = Vec3{wanted.x, 0.0f, wanted.z}.normalized();
    if (flat.length() == 0.0f) return {};
    static constexpr float kTurns[] = {0.0f,  20.0f,  -20.0f, 40.0f,   -40.0f, 65.0f,   -65.0f,
                                       90.0f, -90.0f, 120.0f, -120.0f, 150.0f, -150.0f, 180.0f};
    for (float turn : kTurns) {
        Vec3 candidate = turnedY(flat, turn * side);
        if (!blocked(candidate)) {
            // With side at 1 and the -20 turn free, side becomes -1, so the next call tries that
            // same way round right after straight ahead.
            if (turn < 0.0f) side = -side;
            return candidate;
        }
    }
    return {};
}

}  // namespace mf
