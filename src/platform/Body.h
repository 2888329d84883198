#pragma once

#include "Vec3.h"

namespace mf {

// A dynamic physics body.
class Body {
public:
    static constexpr const char* kComponentName = "Body";
    virtual ~Body() = default;
    virtual Vec3 velocity() const = 0;
    virtual void setVelocity(Vec3 velocity) = 0;
    // Applied during the next physics step only; its effect is divided by the mass.
    virtual void addForce(Vec3 force) = 0;
    virtual Vec3 position() const = 0;
    virtual void freezeRotation() = 0;
    // A kinematic body stops responding to physics: no gravity, no pushes, no velocity.
    virtual bool kinematic() const = 0;
    virtual void setKinematic(bool kinematic) = 0;
};

// The body's capsule; centre in the object's own frame.
class CapsuleShape {
public:
    static constexpr const char* kComponentName = "Capsule";
    virtual ~CapsuleShape() = default;
    virtual float height() const = 0;
    virtual void setHeight(float height) = 0;
    virtual float radius() const = 0;
    virtual Vec3 center() const = 0;
    virtual void setCenter(Vec3 center) = 0;
    // As setHeight and then setCenter, with the body joining the world's pairs afresh once.
    virtual void setHeightAndCenter(float height, Vec3 center) = 0;
};

}  // namespace mf
