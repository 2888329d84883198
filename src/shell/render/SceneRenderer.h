#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/render/GlProgram.h"
#include "shell/render/GpuMesh.h"
#include "shell/render/InstanceStream.h"
#include "shell/render/LitPrograms.h"
#include "shell/render/RenderTargets.h"
#include "view/DrawFrame.h"
#include "view/Frustum.h"
#include "view/GraphicsQuality.h"
#include "view/RecentlyDrawn.h"
#include "view/StillPicture.h"
#include "view/SunShadowCache.h"
#include "view/TerrainMesh.h"
#include "view/UploadBudget.h"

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
// straight down with its markers over it. Meshes go to the GPU once while they are drawn.
class SceneRenderer {
public:
    // Built for its first looks, so no program or shadow map is made only to be thrown away.
    explicit SceneRenderer(const LookSettings& looks);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(const DrawFrame& frame, Viewport view);
    // The frame's minimap into `area` (framebuffer pixels, bottom-left origin), if it has one.
    void drawMinimap(const DrawFrame& frame, Viewport area);
    // What the looks may cost: the shadow map's size and filtering (none at low), detail, and
    // the share of the window's pixels the view is drawn at.
    void setLooks(const LookSettings& looks);

    // Has the programs `next` looks need (the step the automatic quality may take) built and
    // warmed up ahead, a step on each frame that shows no world, or on every frame when
    // `urgent`; nothing drops them and lets the compiler go.
    void prepare(const std::optional<LookSettings>& next, bool urgent);
    // Whether setLooks(next) builds nothing.
    bool ready(const LookSettings& next) const;

    // What the last frame's passes drew (the view, its shadows and the minimap).
    struct Counts {
        size_t drawCalls = 0;
        size_t triangles = 0;
    };
    Counts counts() const { return counts_; }
    // Whether the next frame with nothing filmed warms the view's passes up (the looks changed).
    bool warmUpDue() const { return warmStep_ < kWarmSteps; }
    // Whether this frame's world was left out because some of it is still going to the GPU,
    // or, before it is first shown, its still casters' shadow map is still filling.
    bool withheld() const { return uploads_.refused() || withheld_; }

private:
    struct GroundEntry;
    // One thing to draw this frame, with its ball in the world for culling.
    struct Item {
        const GpuMesh* mesh = nullptr;
        MeshInstance instance;
        Sphere bounds;
        bool scenery = false;  // a plain shape, not a model's part: the minimap's picture may keep it
    };
    // The frame's world, read once: kept between frames so its lists keep their storage.
    struct World {
        std::vector<Item> opaque;
        std::vector<Item> ground;
        std::vector<Item> blended;
        std::vector<Item> water;
        const GroundEntry* heights = nullptr;  // the first ground's, for the water's depth
        Vec3 heightsOrigin;                    // its centre in the world
    };
    // Consecutive instances of one mesh in a pass's buffer, drawn in one call.
    struct Run {
        const GpuMesh* mesh = nullptr;
        size_t first = 0;
        size_t count = 0;
        float distance = 0.0f;  // of its nearest instance (or, drawn far first, its farthest)
    };
    // What one pass sees, in drawing order, and the buffer its instances go up in.
    struct Pass {
        InstanceStream stream;
        std::vector<MeshInstance> instances;
        std::vector<Run> opaque;
        std::vector<Run> ground;
        std::vector<Run> blended;
        std::vector<Run> water;
        std::vector<Run> blobs;
    };
    struct Visible {
        const GpuMesh* mesh = nullptr;
        float key = 0.0f;
        uint32_t item = 0;
    };
    // Makes the reduced target fit `view` at the looks' scale; false when the driver cannot.
    bool scaledView(Viewport view);
    // The frame's world into world_; the ground's detail follows the distance from `eye`.
    void gather(const DrawFrame& frame, Vec3 eye);
    void addMeshes(const std::vector<MeshDraw>& meshes, World& world);
    // The mesh or terrain on the GPU, built now if the frame's upload budget allows; nothing
    // while it waits for a later frame.
    const GpuMesh* mesh(const MeshDraw& draw);
    const GroundEntry* ground(const GroundDraw& draw);
    static double nowMs();
    // The items `frustum` sees, grouped by mesh, into `runs`: nearest first, or farthest first.
    void collect(const std::vector<Item>& items, const Frustum& frustum, Vec3 eye, bool farFirst, Pass& pass,
                 std::vector<Run>& runs);
    void drawRuns(const Pass& pass, std::span<const Run> runs);
    // What the still casters' map holds this frame, and its parts drawn before the live map is
    // made from it; false without shadows.
    bool updateStillCasters(const Lighting& light, Vec3 focus);
    // The live map for the view; its sun's view and projection.
    Mat4 drawShadows(const Lighting& light, Vec3 focus, const Mat4& viewProj);
    // Parts of the still casters' map, cleared and drawn afresh with what it holds over them;
    // or, given `added`, those casters drawn over what is there.
    void drawStillCasters(const std::vector<TexelRect>& parts, const std::vector<uint32_t>* added = nullptr);
    // Depth only, from both sides, pushed back a little against the receivers' own shadow.
    void beginCasting();
    void collectBlobs(const DrawFrame& frame, std::optional<Vec3> shadowFocus, const Frustum& frustum,
                      Pass& pass);
    void setScene(const LitProgram& lit, const Lighting& light, const Mat4& viewProj, Vec3 eye,
                  float fogDensity, const std::optional<Mat4>& sunViewProj);
    void render(const DrawFrame& frame, const World& world, Pass& pass, const Mat4& viewProj, Vec3 eye,
                float fogDensity, float seconds, bool sky, std::optional<Mat4> sunViewProj = std::nullopt,
                Vec3 shadowFocus = {});
    // Every pass of the view, the sun's maps and the minimap once with nothing reaching a
    // pixel, so that the driver builds its code for them now rather than in the first frame of
    // a level: a step of it, or `all` of what is left.
    void warmUp(Viewport view, bool all);
    // Each pass of the view (with the sky, shadows and blobs) or of the minimap (its picture's
    // or the window's, with the picture drawn over it), or casting into a sun's map, once into
    // whatever is bound, nothing reaching a pixel.
    // Of the view, one `part` alone: the opaque things, the ground, the see-through things,
    // the water, or the sky with the blobs (kWarmParts - 1); or all of them (-1).
    enum class WarmTarget { View, Map, MapWindow, Casting };
    static constexpr int kWarmParts = 5;
    void warmPasses(WarmTarget target, int part = -1);
    // The still casters' map for the live map's size, made anew when that changed.
    void ensureStillMap();

    // The set ahead's warm-up after building: the view a pass a step, its stretch, the minimap.
    LitPrograms litPrograms_{kWarmParts + 2};
    std::unique_ptr<LitProgram> blob_;
    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> depthCopy_;
    std::unique_ptr<GlProgram> mapImage_;
    // One step of building and warming up the programs ahead; false when nothing was left.
    bool prepareStep();
    bool aheadUrgent_ = false;
    struct OtherUniforms {
        GLint skyInvViewProj, skySunDir, skySkyColor, skyFogColor, skyGroundColor;
        GLint shadowViewProj;
        GLint copyStill, copyFrom, copyStillSize;
        GLint mapArea, mapViewProj, mapImageViewProj, mapImage;
    } other_{};
    // The minimap's picture of the still level, drawn whole now and then and patched where a
    // thing it shows moved or went (StillPicture decides); what is not in it is drawn live over
    // it each frame.
    struct MapPicture {
        std::unique_ptr<ImageTarget> image;
        Mat4 viewProj;
        float area[4] = {};        // x0, z0, x1, z1 it covers
        Vec3 eye;                  // straight above its middle
        float seconds = 0.0f;      // the time it was drawn whole at
        std::vector<Item> ground;  // the ground as it was drawn, each piece at its detail then
    };
    // The minimap's picture for this frame, drawn whole or patched as it needs; whether it has one.
    bool updateMapPicture(const DrawFrame& frame, int mapPixels);
    // The still part of the world into still_: all of it, or only what may cover `patch`.
    void gatherStill(const GroundRect* patch);
    // The picture holds nothing any more (a ground it was drawn with went).
    void forgetPicture();
    // The square a ball covers seen from above.
    static GroundRect groundRectOf(const Sphere& ball);
    MapPicture picture_;
    StillPicture stillPicture_;
    std::vector<StillPicture::Scenery> scenery_;  // this frame's
    World still_;
    World live_;
    World world_;
    Pass shadowPass_;
    Pass viewPass_;
    Pass mapPass_;
    Pass warmPass_;
    static constexpr int kWarmSteps = 4;
    int warmStep_ = 0;  // of the warm-up since the programs or the targets changed
    bool firstDraw_ = true;
    std::vector<Visible> visible_;
    Counts counts_;
    // What one frame may spend building meshes and sending them up.
    static constexpr double kUploadBudgetMs = 2.0;
    UploadBudget uploads_{kUploadBudgetMs};
    LookSettings looks_;
    std::unique_ptr<ShadowMap> shadowMap_;
    uint64_t shadowKey_ = 0;  // of the sun's window and the casters the map was last drawn with
    // The still casters' depth over the live map's square and more, wrapping as it moves: each
    // frame the part the view reads is copied from it and only what moves is drawn over that.
    std::unique_ptr<ShadowMap> stillMap_;
    SunShadowCache shadowCache_;
    std::optional<SunFrame> stillFrame_;  // the sun's frame it was last drawn in
    TexelRect liveTexels_;                // the live map's square of that frame's grid
    bool withheld_ = false;
    bool hiddenSoFar_ = true;                    // no frame has shown the world since one showed none
    int hiddenFills_ = 0;                        // frames withheld for it since
    static constexpr int kMostHiddenFills = 30;  // never more than half a second or so
    std::vector<Item> casterItems_;              // this frame's opaque things and ground, as casters_
    std::vector<ShadowCaster> casters_;
    std::vector<Item> picked_;  // those one part of a map draws
    struct StillPiece {
        WrappedPiece piece;
        Mat4 viewProj;  // the whole map placed so that the piece lands where it wraps to
        size_t firstRun = 0;
        size_t runs = 0;
    };
    std::vector<StillPiece> stillPieces_;
    std::vector<Run> stillRuns_;
    Pass stillPass_;
    std::unique_ptr<ScaledTarget> scaled_;
    int scaledWidth_ = 1;
    int scaledHeight_ = 1;
    std::unique_ptr<GpuMesh> blobQuad_;
    GLuint boundFramebuffer_ = 0;  // where the view goes once the shadow map is drawn
    GLuint emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> shapes_;
    // A model's meshes stay while frames draw it, and some seconds more.
    static constexpr uint64_t kModelKeepFrames = 600;
    RecentlyDrawn<const ModelGroup*, GpuMesh> groups_{kModelKeepFrames};
    struct GroundEntry {
        std::weak_ptr<const Component> owner;
        std::vector<std::vector<std::unique_ptr<GpuMesh>>> chunks;  // each chunk's levels of detail
        std::vector<TerrainChunk> waiting;  // built on the CPU, still going up chunk by chunk
        std::unique_ptr<HeightTexture> heights;
        int columns = 0;
        int rows = 0;
        float width = 0.0f;
        float depth = 0.0f;
    };
    std::map<const Component*, GroundEntry> grounds_;
    GroundEntry warmGround_;  // what the warm-up's water reads
    std::unique_ptr<GpuMesh> waterGrid_;
};

}  // namespace mf
