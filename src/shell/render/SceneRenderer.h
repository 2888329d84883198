#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/render/GlProgram.h"
#include "shell/render/GpuMesh.h"
#include "view/DrawFrame.h"

namespace mf {

// Where the 3D view goes this frame, in framebuffer pixels (GL's origin: bottom-left).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// Draws a frame's world: meshes (primitive shapes and model groups), grounds, water and a
// sky, lit by a sun and the sky with fog, from the frame's camera shot; and its minimap,
// the world straight down with its markers over it. Meshes go to the GPU once.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(const DrawFrame& frame, Viewport view);
    // The frame's minimap into `area` (framebuffer pixels, bottom-left origin), if it has one.
    void drawMinimap(const DrawFrame& frame, Viewport area);

private:
    // The uniforms the lit and water programs share, read once.
    struct SceneUniforms {
        explicit SceneUniforms(const GlProgram& program);
        GLint viewProj, sunDir, sunColor, skyColor, groundColor, fogColor, fogDensity, eye;
    };
    using Buckets = std::map<const GpuMesh*, std::vector<MeshInstance>>;
    struct Batches {
        Buckets opaque;
        Buckets blended;
        std::vector<MeshInstance> water;
    };
    void sortMeshes(const std::vector<MeshDraw>& meshes, Batches& into);
    Batches batch(const DrawFrame& frame);
    const GpuMesh& mesh(const MeshDraw& draw);
    const GpuMesh& ground(const GroundDraw& draw);
    void render(const Batches& batches, const Lighting& light, const Mat4& viewProj, Vec3 eye,
                float fogDensity, float seconds, bool sky);

    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> water_;
    std::unique_ptr<GlProgram> sky_;
    SceneUniforms litUniforms_;
    SceneUniforms waterUniforms_;
    GLint waterTime_;
    GLint skyInvViewProj_, skySunDir_, skySkyColor_, skyFogColor_;
    GLuint emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> shapes_;
    std::map<const ModelGroup*, std::unique_ptr<GpuMesh>> groups_;
    struct GroundEntry {
        std::weak_ptr<const Component> owner;
        std::unique_ptr<GpuMesh> mesh;
    };
    std::map<const Component*, GroundEntry> grounds_;
    std::unique_ptr<GpuMesh> waterGrid_;
};

}  // namespace mf
