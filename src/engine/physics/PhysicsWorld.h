#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Physics.h"

namespace mf {

class ComponentRegistry;
class RootMotionSource;
struct PhysicsEntry;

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
    bool raysHitTriggers() const;

    CastHit raycast(Vec3 origin, Vec3 direction, float length, const SceneObject& ignore = {}) override;
    CastHit sphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                       const SceneObject& ignore = {}) override;

    // One fixed step, in the frame order: the animators advance and offer their root
    // movement (onAnimatorMove), then Bullet steps, then the touching pairs of this step
    // are compared with the last step's. The events are for both sides of each pair;
    // the caller delivers them, and may change the world while doing so.
    void animate(float dt);
    std::vector<TriggerEvent> step(float dt);

    // The components' side: an active component's collision object is in the world, and
    // an active animator is advanced by animate().
    void add(const std::shared_ptr<PhysicsEntry>& entry);
    void remove(PhysicsEntry& entry);   // an object that leaves stops touching silently
    void refresh(PhysicsEntry& entry);  // after its shape or kind changed
    void addAnimated(const std::shared_ptr<RootMotionSource>& source);  // once; kept while it lives

    // The first active object with this tag among the objects in the world, in the order
    // they joined it; an unset handle when there is none.
    SceneObject findTagged(const std::string& tag) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// Body, Capsule, Collider, Terrain, FollowCamera: the engine's physics components.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace mf
