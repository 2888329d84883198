#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "shell/render/GlProgram.h"
#include "shell/render/GpuMesh.h"
#include "view/ModelFile.h"
#include "view/UiLayout.h"

namespace mf {

// Where the 3D view goes this frame, in framebuffer pixels (GL's origin: bottom-left).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// The view a camera object films: from `eye` along its +z, its +y up, its +x on the
// screen's right (the way the stick's right moves the player).
Mat4 cameraView(const Node& camera, Vec3 eye);
// The minimap's view and projection: straight down on `centre`, +x right and +z up,
// `halfSpan` metres to each side.
Mat4 minimapViewProj(Vec3 centre, float halfSpan);

// Draws the active objects of a scene: meshes (primitive shapes and models), water and a
// sky, lit by a sun and the sky with fog, from the scene's camera; and the minimap, a
// top-down view around the player with the prey marked.
class SceneRenderer {
public:
    explicit SceneRenderer(std::filesystem::path modelFolder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `seconds` drives water waves and display animations.
    void draw(const std::vector<std::shared_ptr<Node>>& roots, Viewport view, float seconds);
    // A top-down map into `area` (framebuffer pixels, bottom-left origin).
    void drawMinimap(const std::vector<std::shared_ptr<Node>>& roots, Viewport area, float seconds);

    // Whether the last draw() filmed the scene: through its camera, or from where that
    // camera last was while it is hidden.
    bool filmed() const { return filmed_; }

private:
    struct Frame;
    void collect(const std::shared_ptr<Node>& node, const Mat4& display, float seconds, Frame& frame);
    void addMesh(Node& node, Component& mesh, const Mat4& display, Frame& frame);
    const GpuMesh& primitive(const std::string& shape);
    const Model& model(const std::string& name);
    const GpuMesh& modelGroup(const std::string& name, const std::string& group);
    const GpuMesh& terrain(const std::shared_ptr<Component>& component);
    const std::vector<std::string>& groupsOf(const std::string& name);
    Vec3 groupJoint(const std::string& name, const std::string& group);
    void render(const Frame& frame, const Mat4& viewProj, Vec3 eye, float fogDensity, float seconds,
                bool sky);

    std::filesystem::path modelFolder_;
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> water_;
    std::unique_ptr<GlProgram> sky_;
    GLuint emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::map<std::string, Model> models_;
    std::map<std::string, std::vector<std::string>> groups_;
    std::map<std::string, Vec3> joints_;
    struct TerrainEntry {
        std::weak_ptr<Component> owner;
        std::unique_ptr<GpuMesh> mesh;
    };
    std::map<const Component*, TerrainEntry> terrains_;
    std::unique_ptr<GpuMesh> waterGrid_;
    struct Backdrop {
        std::weak_ptr<Node> camera;  // expires with its scene
        Mat4 view;
        Vec3 eye;
        float fov = 60.0f;
        float seconds = 0.0f;
    };
    std::optional<Backdrop> backdrop_;
    bool filmed_ = false;
};

}  // namespace mf
