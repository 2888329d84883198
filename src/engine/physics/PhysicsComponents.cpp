/*
 * Hands the physics component types to the given registry in a single call; a further type needs
 * its own include and its own add here.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FollowCamera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Terrain.h"
#include "platform/ComponentRegistry.h"

namespace mf {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<RigidBody>();
    registry.add<CapsuleCollider>();
    registry.add<Collider>();
    registry.add<Terrain>();
    registry.add<FollowCamera>();
}

}  // namespace mf
