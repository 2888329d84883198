#pragma once

#include <memory>
#include <vector>

#include "platform/Node.h"
#include "platform/Physics.h"

namespace mf {

class ComponentRegistry;
class PhysicsWorld;

// A start or stop of touching between two objects, gathered during one physics step.
struct TriggerEvent {
    std::weak_ptr<Node> self;
    std::weak_ptr<Node> other;
    bool entered = true;
};

// A scene's physics as the core drives it: the scene file sets it up, the frame loop
// advances it. The physics folder makes it; the core sees nothing else of it.
class SceneSimulation : public Physics {
public:
    virtual void setGravity(Vec3 gravity) = 0;
    virtual void setRaysHitTriggers(bool hit) = 0;

    // One fixed step, in the frame order: the animators advance and offer their root
    // movement (onAnimatorMove), then the bodies move, then the touching pairs of this step
    // are compared with the last step's. The events are for both sides of each pair; the
    // caller delivers them, and may change the world while doing so.
    virtual void animate(float dt) = 0;
    virtual std::vector<TriggerEvent> step(float dt) = 0;

    // The same world as the engine's physics components see it.
    virtual PhysicsWorld& world() = 0;
};

// Made by the physics folder: an empty world, and the components that fill it (Body,
// Capsule, Collider, Terrain, FollowCamera).
std::unique_ptr<SceneSimulation> makeSceneSimulation();
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace mf
