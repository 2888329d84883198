/*
 * Finds the square to map by searching the level depth first for a shown terrain, and tests single
 * points in it by dropping a ball and looking at what it meets first.
 */
#include "app/autoplay/LevelGround.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"

namespace mf {

namespace {

// The first shown terrain under `at`, `at` first.
std::optional<MapSquare> terrainSquare(const SceneObject& at, float cellSize) {
    if (!at.activeInHierarchy()) return std::nullopt;
    if (const auto* terrain = at.find<Terrain>()) {
        Vec3 size = terrain->grid().size();
        // The longer side decides and the object's position serves as the centre: 100 by 80 with
        // cells of 1 gives a half size of 51.
        return MapSquare{at.position(), std::max(size.x, size.z) / 2.0f + cellSize};
    }
    for (int32_t i = 0; i < at.childCount(); ++i) {
        if (auto found = terrainSquare(at.child(i), cellSize)) return found;
    }
    return std::nullopt;
}

}  // namespace

MapSquare groundSquare(const SceneObject& level, float cellSize, float largestHalfSize) {
    return terrainSquare(level, cellSize).value_or(MapSquare{Vec3{}, largestHalfSize});
}

bool landsOnGround(PhysicsWorld& world, float x, float z, const SceneObject& self) {
    // From height 40, a depth of 80 reaches down to -40. Meeting nothing counts as not landing.
    SceneObject met =
        world.dropBall({x, GroundDrop::kFrom, z}, GroundDrop::kRadius, GroundDrop::kDepth, self);
    return met.valid() && met.find<Terrain>() != nullptr;
}

}  // namespace mf
