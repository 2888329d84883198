#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// A view into the scene: the main one follows the crocodile, others draw the minimap or the menu.
class Camera final : public Component {
public:
    static constexpr const char* kName = "Camera";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    bool isMain() const { return main_; }
    const std::string& role() const { return role_; }
    float fov() const { return fov_; }

private:
    bool main_ = false;
    std::string role_ = "follow";
    float fov_ = 60.0f;
};

}  // namespace mf
