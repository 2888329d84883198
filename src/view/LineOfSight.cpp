#include "view/LineOfSight.h"

#include <algorithm>
#include <cmath>

#include "view/Frustum.h"

namespace mf {

namespace {

constexpr float kLargestLeftOut = 1.5f;  // a ball's radius: bushes and flags, not boulders or cliffs
constexpr float kLookHeight = 0.5f;      // over the followed object's feet: its body

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float lengthSquared = dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

}  // namespace

void clearLineOfSight(DrawFrame& frame) {
    if (!frame.shot || !frame.focus) return;
    const Vec3 eye = frame.shot->eye;
    const Vec3 target = *frame.focus + Vec3{0, kLookHeight, 0};
    std::erase_if(frame.meshes, [&](const MeshDraw& mesh) {
        if (mesh.group) return false;
        // Every plain shape fills the unit box; a sphere is the ball of radius 0.5 in it.
        const float local = mesh.shape == "sphere" ? 0.5f : 0.5f * std::sqrt(3.0f);
        const Sphere ball = transformed(mesh.world, {{}, local});
        return ball.radius <= kLargestLeftOut && distanceToSegment(ball.centre, eye, target) < ball.radius;
    });
}

}  // namespace mf
