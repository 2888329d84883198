#pragma once

#include "platform/SceneObject.h"
#include "platform/Vec3.h"

namespace mf {

class PhysicsWorld;

// The square the autoplay's map covers: the level's terrain with a cell to spare, or the
// largest square a level has when it has no terrain.
struct MapSquare {
    Vec3 centre;
    float halfSize = 0.0f;
};
MapSquare groundSquare(const SceneObject& level, float cellSize, float largestHalfSize);

// The ball the map drops on each cell: as wide as the crocodile, from above every level's
// highest point to below its lowest.
struct GroundDrop {
    static constexpr float kRadius = 0.75f;
    static constexpr float kFrom = 40.0f;
    static constexpr float kDepth = 80.0f;
};
// Whether that ball lands on the ground itself rather than on a tree, rock, fence, hut or
// cliff; `self` (the crocodile) is left out.
bool landsOnGround(PhysicsWorld& world, float x, float z, const SceneObject& self);

}  // namespace mf
