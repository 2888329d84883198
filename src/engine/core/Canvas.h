#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ui.h"

namespace mf {

// A UI root: drawn over the screen, or in front of its camera.
class Canvas final : public Component, public CanvasComponent {
public:
    static constexpr const char* kName = "Canvas";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    CanvasMode mode() const override { return mode_ == "camera" ? CanvasMode::Camera : CanvasMode::Overlay; }
    void setMode(CanvasMode mode) override { mode_ = mode == CanvasMode::Camera ? "camera" : "overlay"; }
    const SceneObject& camera() const { return camera_; }

private:
    std::string mode_ = "overlay";
    SceneObject camera_;
};

}  // namespace mf
