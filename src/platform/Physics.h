#pragma once

#include "SceneObject.h"
#include "Vec3.h"

namespace mf {

struct CastHit {
    bool hit = false;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    SceneObject object;
};

// Queries of the scene's physics world. `ignore` leaves out the colliders of one object
// and its children (the caster's own body).
class Physics {
public:
    virtual ~Physics() = default;
    // Default layer selection: every layer but the one rays ignore; triggers count only
    // when the world says so (by default they do not).
    virtual CastHit raycast(Vec3 origin, Vec3 direction, float length, const SceneObject& ignore = {}) = 0;
    // All layers, triggers never count.
    virtual CastHit sphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                               const SceneObject& ignore = {}) = 0;
    virtual Vec3 gravity() const = 0;
};

}  // namespace mf
