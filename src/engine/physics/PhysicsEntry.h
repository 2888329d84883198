#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace mf {

class PhysicsWorld;

enum class EntryKind { Body, Collider, Trigger, Terrain };

// One collision object of the world and what the world needs to know about it: its
// object, what kind it is, its ray layer and the pose last exchanged with the node.
struct PhysicsEntry {
    EntryKind kind = EntryKind::Collider;
    bool ignoreRaycast = false;
    std::weak_ptr<Node> node;
    Vec3 center;  // the shape's centre in the node's frame

    // Shapes and mesh data the collision object points into; kept alive with it.
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionObject> object;

    // The node's pose as the world last saw or wrote it; a different pose means game code
    // moved the node and the collision object jumps there.
    Vec3 syncedPosition;
    Vec3 syncedEuler;
    bool rotationFromBody = false;  // a free-turning body writes its rotation back

    PhysicsWorld* world = nullptr;  // set while registered
    size_t serial = 0;              // registration order, for a stable walk

    bool followsRotation = true;  // a terrain stays level whatever its object's turn

    btRigidBody* rigidBody() const { return btRigidBody::upcast(object.get()); }
    // The entry's node while it exists; the scene keeps it alive for the caller.
    Node* liveNode() const {
        auto locked = node.lock();
        return locked && !locked->destroyed() ? locked.get() : nullptr;
    }
};

}  // namespace mf
