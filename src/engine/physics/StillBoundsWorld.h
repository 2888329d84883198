#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <btBulletDynamicsCommon.h>

namespace mf {

// What Bullet last worked out as a still object's bounds, and what from.
struct KeptBounds {
    bool known = false;
    int revision = 0;  // the object's update count: a new pose, shape or material
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    btScalar threshold = 0.0f;  // Bullet's contact breaking distance, which widens bounds
    btVector3 low;
    btVector3 high;
};

// Bullet's world, which before every step works out each object's bounds from its shape and
// pose and hands them to the broadphase. A still object's come out the same every time, so
// they are worked out once and handed over as they were, in the same order: the broadphase
// sees every call it saw before. A collision object whose user pointer is a `PhysicsEntry`
// keeps its bounds there; bodies always have theirs worked out, as their motion widens them.
class StillBoundsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

}  // namespace mf
