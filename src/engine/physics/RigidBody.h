#pragma once

#include <memory>

#include "platform/Body.h"
#include "platform/Component.h"

namespace mf {

class CapsuleCollider;
struct PhysicsEntry;

// "Body": a dynamic body whose shape is its object's Capsule, or else its object's solid
// Collider. The body's object position is the body's feet; the shape's centre is in the
// object's frame.
class RigidBody final : public Component, public Body {
public:
    static constexpr const char* kName = "Body";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;
    ~RigidBody() override;

    void onEnable() override;
    void onDisable() override;

    Vec3 velocity() const override;
    void setVelocity(Vec3 velocity) override;
    void addForce(Vec3 force) override;
    Vec3 position() const override;
    void freezeRotation() override;
    bool kinematic() const override { return kinematic_; }
    void setKinematic(bool kinematic) override;

    float mass() const { return mass_; }
    bool rotationFrozen() const { return freezeRotation_; }
    // Takes the shape from the object again (the capsule changed); the feet stay put.
    // `rejoin`: the body leaves the world's pairs and joins them afresh, as a new shape
    // needs before the world looks at it again.
    void rebuildShape(bool rejoin = true);

private:
    PhysicsEntry& entry() const;  // throws GameError while the body is not in a world
    void applyMotionKind() const;

    CapsuleCollider* capsule_ = nullptr;  // the object's capsule, once found (see shapeFor)
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    std::shared_ptr<PhysicsEntry> entry_;
};

}  // namespace mf
