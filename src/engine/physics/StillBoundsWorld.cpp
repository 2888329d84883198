#include "engine/physics/StillBoundsWorld.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntry.h"

namespace mf {

namespace {

// Whether Bullet would work out the bounds it last did: nothing it reads for them changed.
// Shapes are not changed once in the world (a new shape is set whole, which counts).
bool stillHolds(const KeptBounds& kept, const btCollisionObject& object) {
    return kept.known && kept.revision == object.getUpdateRevisionInternal() &&
           kept.shape == object.getCollisionShape() && kept.threshold == gContactBreakingThreshold &&
           sameBits(kept.pose, object.getWorldTransform());
}

}  // namespace

void StillBoundsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        auto* entry = static_cast<PhysicsEntry*>(object->getUserPointer());
        if (!entry || object->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) {
            updateSingleAabb(object);
            continue;
        }
        KeptBounds& kept = entry->bounds;
        if (stillHolds(kept, *object)) {
            m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), kept.low, kept.high, m_dispatcher1);
            continue;
        }
        updateSingleAabb(object);
        // Bounds too wide for Bullet switch the object off without reaching the broadphase.
        kept.known = object->getActivationState() != DISABLE_SIMULATION;
        if (!kept.known) continue;
        kept.revision = object->getUpdateRevisionInternal();
        kept.shape = object->getCollisionShape();
        kept.pose = object->getWorldTransform();
        kept.threshold = gContactBreakingThreshold;
        kept.low = object->getBroadphaseHandle()->m_aabbMin;
        kept.high = object->getBroadphaseHandle()->m_aabbMax;
    }
}

}  // namespace mf
