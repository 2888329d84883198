#include "view/SunShadow.h"

#include <algorithm>
#include <cmath>

namespace mf {

Mat4 sunViewProj(Vec3 toSun, Vec3 focus, float halfExtent, int mapSize) {
    // A fixed light frame through the world origin: only the box inside it moves, by whole texels.
    constexpr float kDepthReach = 120.0f;  // metres before and behind the focus along the rays
    Vec3 sun = toSun.normalized();
    Vec3 up = std::abs(sun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 view = Mat4::lookAt(sun, {0, 0, 0}, up);
    Vec3 at = view.transformPoint(focus);
    float texel = 2.0f * halfExtent / static_cast<float>(std::max(mapSize, 1));
    float x = std::round(at.x / texel) * texel;
    float y = std::round(at.y / texel) * texel;
    float depth = -at.z;  // GL eye space looks down -z
    return Mat4::orthographic(x - halfExtent, x + halfExtent, y - halfExtent, y + halfExtent,
                              depth - kDepthReach, depth + kDepthReach) *
           view;
}

}  // namespace mf
