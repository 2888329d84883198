#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/DrawFrame.h"
#include "view/ModelLibrary.h"

namespace mf {

class Mesh;
class RigAnimator;
class SceneNode;

// Reads a scene once per frame into what the window shows of it: the 3D world, the camera's
// shot, the panels laid out on `canvas`, and the minimap. It keeps the last shot for while
// the camera is hidden, and the model files it has read.
class FrameExtractor {
public:
    explicit FrameExtractor(std::filesystem::path modelFolder) : models_(std::move(modelFolder)) {}

    // `seconds` drives water waves and display animations.
    DrawFrame extract(const std::vector<std::shared_ptr<SceneNode>>& roots, const UiCanvas& canvas,
                      float seconds);

    ModelLibrary& models() { return models_; }
    // Whether the touch-only controls (stick, jump, crouch) are drawn as themselves. Until a
    // touch screen is used they are drawn as their keys' hints and take no pointer presses;
    // they stay shown all the same, so their keys work exactly while the game shows them.
    void drawTouchControls(bool drawn) { touchControls_ = drawn; }

private:
    struct Walk;
    // `panelParent`: the parent's rect inside a canvas; `button`/`control`: the button or
    // input control that the parts drawn here belong to.
    void visit(const std::shared_ptr<SceneNode>& node, const Mat4& display,
               const std::optional<UiRect>& panelParent, int button, int control, Walk& walk);
    void addMesh(const SceneNode& node, const Mesh& mesh, const RigAnimator* animator, const Mat4& display,
                 Vec3 shade, DrawFrame& frame);
    void film(Walk& walk);
    Vec3 footprintOf(const std::string& model);
    void mapOut(Walk& walk);

    ModelLibrary models_;
    std::map<std::string, Vec3> footprints_;
    bool touchControls_ = true;
    struct Backdrop {
        std::weak_ptr<const SceneNode> camera;  // expires with its scene
        CameraShot shot;
    };
    std::optional<Backdrop> backdrop_;
};

}  // namespace mf
