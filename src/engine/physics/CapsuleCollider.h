#pragma once

#include "platform/Body.h"
#include "platform/Component.h"

namespace mf {

struct BodyShape;
class RigidBody;

// "Capsule": the shape of its object's Body. Height is the whole length, caps included,
// and the shape never reaches past it: a height below the width gives a ball of that
// height. Changing a size at run time rebuilds the body's shape (a crouch halves it).
class CapsuleCollider final : public Component, public CapsuleShape {
public:
    static constexpr const char* kName = "Capsule";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    float height() const override { return height_; }
    void setHeight(float height) override;
    float radius() const override { return radius_; }
    Vec3 center() const override { return center_; }
    void setCenter(Vec3 center) override;
    void setHeightAndCenter(float height, Vec3 center) override;

    BodyShape makeShape() const;

private:
    void reshapeBody(bool rejoin = true);

    RigidBody* body_ = nullptr;  // the object's body, once found: components stay with it
    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vec3 center_{0.0f, 1.0f, 0.0f};
};

}  // namespace mf
