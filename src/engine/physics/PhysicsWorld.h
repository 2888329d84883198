#pragma once

#include <memory>
#include <vector>

#include "platform/Node.h"
#include "platform/Physics.h"

namespace mf {

class ComponentRegistry;

// A start or stop of touching between two objects, gathered during one physics step.
struct TriggerEvent {
    std::weak_ptr<Node> self;
    std::weak_ptr<Node> other;
    bool entered = true;
};

// One scene's physics world on Bullet. The scene's components (bodies, colliders,
// terrain, triggers, animators) register themselves while they are active.
class PhysicsWorld : public Physics {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec3 gravity);
    Vec3 gravity() const override;
    void setRaysHitTriggers(bool hit);

    CastHit raycast(Vec3 origin, Vec3 direction, float length, const SceneObject& ignore = {}) override;
    CastHit sphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                       const SceneObject& ignore = {}) override;

    // One fixed step, in the frame order: the animators advance and offer their root
    // movement (onAnimatorMove), then Bullet steps, then the touching pairs of this step
    // are compared with the last step's. The events are for both sides of each pair;
    // the caller delivers them, and may change the world while doing so.
    void animate(float dt);
    std::vector<TriggerEvent> step(float dt);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// Body, Capsule, Collider, Terrain, FollowCamera: the engine's physics components.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace mf
