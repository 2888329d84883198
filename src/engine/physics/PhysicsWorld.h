#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSimulation.h"
#include "platform/Node.h"
#include "platform/Physics.h"

namespace mf {

class RootMotionSource;
struct PhysicsEntry;

// One scene's physics world on Bullet. The scene's components (bodies, colliders,
// terrain, triggers, animators) register themselves while they are active.
class PhysicsWorld final : public SceneSimulation {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec3 gravity) override;
    Vec3 gravity() const override;
    void setRaysHitTriggers(bool hit) override;
    bool raysHitTriggers() const;

    CastHit raycast(Vec3 origin, Vec3 direction, float length, const SceneObject& ignore = {}) override;
    // Straight up from above the ground, where bounds and the height field's triangles show
    // the path is clear, it answers without a sweep.
    CastHit sphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                       const SceneObject& ignore = {}) override;
    // Bullet's sweep alone, every time.
    CastHit sweep(Vec3 origin, float radius, Vec3 direction, float length, const SceneObject& ignore = {});

    // Whether a body's own shape, carried `travel` from where Bullet has it, meets anything
    // solid on the way (what decides whether a step is split). `quick` stops at the first
    // object met; otherwise Bullet's sweep alone answers. False for an object with no body.
    bool bodyPathMeetsSolid(const SceneObject& body, Vec3 travel, bool quick);

    // What sphereCast straight down from `top` over `depth` meets first, or an unset handle.
    // Where bounds alone settle it (the ball is over the inside of one terrain and nothing
    // else solid reaches into its path) the answer comes without a sweep.
    SceneObject dropBall(Vec3 top, float radius, float depth, const SceneObject& ignore = {});

    void animate(float dt) override;
    std::vector<TriggerEvent> step(float dt) override;
    PhysicsWorld& world() override { return *this; }

    // The components' side: an active component's collision object is in the world, and
    // an active animator is advanced by animate().
    void add(const std::shared_ptr<PhysicsEntry>& entry);
    void remove(PhysicsEntry& entry);   // an object that leaves stops touching silently
    void refresh(PhysicsEntry& entry);  // after its shape or kind changed
    void addAnimated(const std::shared_ptr<RootMotionSource>& source);  // once; kept while it lives

    // The first active object with this tag among the objects in the world, in the order
    // they joined it; an unset handle when there is none.
    SceneObject findTagged(const std::string& tag) const;

private:
    struct Impl;  // Bullet's world, kept to the physics sources
    std::unique_ptr<Impl> impl_;
};

}  // namespace mf
