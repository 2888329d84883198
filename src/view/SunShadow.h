#pragma once

#include "view/Mat4.h"

namespace mf {

// The sun's view and projection for its shadow map: an orthographic box `halfExtent` metres to
// each side of `focus`, looking down the sun's rays (`toSun` points at the sun). The box moves
// only in whole texels of a `mapSize` map, so shadow edges stand still while the camera moves.
Mat4 sunViewProj(Vec3 toSun, Vec3 focus, float halfExtent, int mapSize);

}  // namespace mf
