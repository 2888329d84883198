#pragma once

#include "view/Mat4.h"

namespace mf {

// The sun's view and projection for its shadow map: an orthographic box `halfExtent` metres to
// each side of `focus`, looking down the sun's rays (`toSun` points at the sun). The box moves
// only in whole texels of a `mapSize` map, so shadow edges stand still while the camera moves.
Mat4 sunViewProj(Vec3 toSun, Vec3 focus, float halfExtent, int mapSize);

// The part of the map (its x and y from -1 to 1) that what `viewProj` sees can fall in: the
// view's frustum seen from the sun, clamped to the map. Only there is the map ever read.
struct MapWindow {
    float x0 = -1.0f, y0 = -1.0f, x1 = 1.0f, y1 = 1.0f;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
MapWindow visibleWindow(const Mat4& sunViewProj, const Mat4& viewProj);

}  // namespace mf
