#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/physics/KeptRays.h"
#include "engine/physics/StillBoundsWorld.h"
#include "platform/Node.h"

namespace mf {

class PhysicsWorld;

enum class EntryKind { Body, Collider, Trigger, Terrain };

// One collision object of the world and what the world needs to know about it: its
// object, what kind it is, its ray layer and the pose last exchanged with the node.
struct PhysicsEntry final : PoseWatch {
    EntryKind kind = EntryKind::Collider;
    bool ignoreRaycast = false;
    std::weak_ptr<Node> node;
    Vec3 center;  // the shape's centre in the node's frame

    // Shapes and mesh data the collision object points into; kept alive with it.
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionObject> object;

    // The node's pose as the world last saw or wrote it; a different pose means game code
    // moved the node and the collision object jumps there. While the node's pose number is
    // the one seen then, its pose is not even read.
    Vec3 syncedPosition;
    Vec3 syncedEuler;
    SceneNode* sceneNode = nullptr;  // `node` itself, valid while that lives
    uint64_t syncedVersion = 0;
    bool rotationFromBody = false;  // a free-turning body writes its rotation back

    // Changes whenever Bullet gets a new pose or shape for a still object (not a body), so
    // a trigger knows which of its last step's answers still hold.
    uint64_t stamp = 0;
    struct Touch {
        const btCollisionObject* other;
        uint64_t otherStamp;
        bool touching;
    };
    uint64_t touchesStamp = 0;   // this trigger's stamp when `touches` was found
    std::vector<Touch> touches;  // what each object near this trigger did at the last step
    KeptBounds bounds;           // what the world last worked out for a still object
    KeptRays rays;               // a still object's last answers to rays

    // While registered to a scene node, its world hears here of every move, in `moved`.
    std::vector<PhysicsEntry*>* moved = nullptr;
    bool queued = false;  // in `moved` already
    void poseMayHaveChanged() override {
        if (moved && !queued) {
            queued = true;
            moved->push_back(this);
        }
    }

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
