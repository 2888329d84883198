#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"

namespace mf {

struct BodyShape;
struct PhysicsEntry;

// "Collider": a box, sphere, capsule or triangle-mesh volume. On an object with a Body a
// solid collider is the body's shape; otherwise it stands still in the world, as scenery
// or, as a trigger, as a volume whose touching is reported. Layer "ignoreRaycast" keeps
// it out of ray casts.
class Collider final : public Component {
public:
    static constexpr const char* kName = "Collider";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    bool trigger() const { return trigger_; }
    bool isMesh() const { return shape_ == "mesh"; }
    BodyShape makeShape() const;

private:
    std::string shape_ = "box";
    Vec3 size_{1.0f, 1.0f, 1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 center_;
    bool trigger_ = false;
    std::string layer_ = "default";
    std::shared_ptr<PhysicsEntry> entry_;
};

}  // namespace mf
