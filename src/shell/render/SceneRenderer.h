#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/render/GlProgram.h"
#include "shell/render/GpuMesh.h"
#include "shell/render/RenderTargets.h"
#include "view/DrawFrame.h"
#include "view/GraphicsQuality.h"

namespace mf {

// Where the 3D view goes this frame, in framebuffer pixels (GL's origin: bottom-left).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// Draws a frame's world: meshes (primitive shapes and model groups), grounds, water and a
// sky, lit by a sun whose shadow map follows the crocodile and by the sky, with fog, from the
// frame's camera shot; soft blobs under what the map leaves out; and its minimap, the world
// straight down with its markers over it. Meshes go to the GPU once.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(const DrawFrame& frame, Viewport view);
    // The frame's minimap into `area` (framebuffer pixels, bottom-left origin), if it has one.
    void drawMinimap(const DrawFrame& frame, Viewport area);
    // What the looks may cost: the shadow map's size and filtering (none at low), detail.
    void setQuality(GraphicsQuality quality);

private:
    using Buckets = std::map<const GpuMesh*, std::vector<MeshInstance>>;
    struct GroundEntry;
    struct Batches {
        Buckets opaque;
        Buckets ground;
        Buckets blended;
        std::vector<MeshInstance> water;
        const GroundEntry* heights = nullptr;  // the first ground's, for the water's depth
        Vec3 heightsOrigin;                    // its centre in the world
    };
    void sortMeshes(const std::vector<MeshDraw>& meshes, Batches& into);
    Batches batch(const DrawFrame& frame);
    const GpuMesh& mesh(const MeshDraw& draw);
    const GroundEntry& ground(const GroundDraw& draw);
    std::optional<Mat4> drawShadows(const Batches& batches, const Lighting& light, Vec3 focus);
    void drawBlobs(const DrawFrame& frame, std::optional<Vec3> shadowFocus);
    void setScene(const GlProgram& program, const Lighting& light, const Mat4& viewProj, Vec3 eye,
                  float fogDensity, const std::optional<Mat4>& sunViewProj);
    void render(const DrawFrame& frame, const Batches& batches, const Mat4& viewProj, Vec3 eye,
                float fogDensity, float seconds, bool sky, std::optional<Mat4> sunViewProj = std::nullopt,
                Vec3 shadowFocus = {});

    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> water_;
    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> groundProgram_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> blob_;
    LookSettings looks_ = looksFor(GraphicsQuality::High);
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<GpuMesh> blobQuad_;
    GLuint boundFramebuffer_ = 0;  // where the view goes once the shadow map is drawn
    GLuint emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> shapes_;
    std::map<const ModelGroup*, std::unique_ptr<GpuMesh>> groups_;
    struct GroundEntry {
        std::weak_ptr<const Component> owner;
        std::unique_ptr<GpuMesh> mesh;
        std::unique_ptr<HeightTexture> heights;
        int columns = 0;
        int rows = 0;
        float width = 0.0f;
        float depth = 0.0f;
    };
    std::map<const Component*, GroundEntry> grounds_;
    std::unique_ptr<GpuMesh> waterGrid_;
};

}  // namespace mf
