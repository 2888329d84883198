#include "shell/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "engine/physics/TerrainGrid.h"
#include "shell/render/Shaders.h"
#include "view/ModelLibrary.h"
#include "view/SunShadow.h"
#include "view/TerrainMesh.h"

namespace mf {

namespace {

MeshInstance instanceOf(const Mat4& world, Color c) {
    MeshInstance instance;
    instance.model = world;
    instance.tint[0] = static_cast<float>(c.r) / 255.0f;
    instance.tint[1] = static_cast<float>(c.g) / 255.0f;
    instance.tint[2] = static_cast<float>(c.b) / 255.0f;
    instance.tint[3] = static_cast<float>(c.a) / 255.0f;
    return instance;
}

// A group's parts baked into one mesh in the model's frame, drawn with one matrix.
MeshData bake(const ModelGroup& group) {
    MeshData baked;
    for (const ModelPart& part : group.parts) {
        MeshData piece = makePrimitive(part.shape, part.color);
        Mat4 pose = Mat4::pose(part.position, part.rotation, part.size);
        auto first = static_cast<uint32_t>(baked.vertices.size());
        for (MeshVertex v : piece.vertices) {
            v.position = pose.transformPoint(v.position);
            v.normal = pose.transformDirection(Vec3{v.normal.x / part.size.x, v.normal.y / part.size.y,
                                                    v.normal.z / part.size.z})
                           .normalized();
            baked.vertices.push_back(v);
        }
        for (uint32_t index : piece.indices) baked.indices.push_back(first + index);
    }
    return baked;
}

// The shadow map covers this many metres to each side of the crocodile: the play around it.
constexpr float kShadowReach = 32.0f;

// The ground goes up in square chunks, so the view and the sun's map cull it piece by piece,
// each chunk with this many levels of detail.
constexpr int kChunkCells = 16;
constexpr int kTerrainLevels = 3;

// Adds `size` bytes to an FNV-1a hash.
uint64_t hashed(uint64_t key, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) key = (key ^ bytes[i]) * 1099511628211ull;
    return key;
}
constexpr uint64_t kHashStart = 1469598103934665603ull;

// What tells one drawn thing from another: its mesh (or terrain), place, size and tint.
uint64_t keyOf(const void* mesh, const MeshInstance& instance) {
    uint64_t key = hashed(kHashStart, &mesh, sizeof mesh);
    key = hashed(key, instance.model.m, sizeof instance.model.m);
    return hashed(key, instance.tint, sizeof instance.tint);
}

}  // namespace

SceneRenderer::SceneRenderer(const LookSettings& looks)
    : blob_(std::make_unique<LitProgram>("blob", shaders::kBlobVertex, shaders::kBlobFragment)),
      sky_(std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      shadow_(std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment)),
      depthCopy_(
          std::make_unique<GlProgram>("depth copy", shaders::kDepthCopyVertex, shaders::kDepthCopyFragment)),
      mapImage_(
          std::make_unique<GlProgram>("map image", shaders::kMapImageVertex, shaders::kMapImageFragment)) {
    other_ = {sky_->location("uInvViewProj"),     sky_->location("uSunDir"),
              sky_->location("uSkyColor"),        sky_->location("uFogColor"),
              sky_->location("uGroundColor"),     shadow_->location("uViewProj"),
              depthCopy_->location("uStill"),     depthCopy_->location("uFrom"),
              depthCopy_->location("uStillSize"), mapImage_->location("uArea"),
              mapImage_->location("uViewProj"),   mapImage_->location("uImageViewProj"),
              mapImage_->location("uImage")};
    glGenVertexArrays(1, &emptyVao_);
    waterGrid_ = std::make_unique<GpuMesh>(makeFlatGrid(24));
    blobQuad_ = std::make_unique<GpuMesh>(makeFlatGrid(1));
    setLooks(looks);
}

bool SceneRenderer::ready(const LookSettings& next) const {
    return litPrograms_.ready(next);
}

void SceneRenderer::prepare(const std::optional<LookSettings>& next, bool urgent) {
    aheadUrgent_ = urgent;
    litPrograms_.prepare(next);
}

bool SceneRenderer::prepareStep() {
    const int step = litPrograms_.prepareStep();
    if (step < 0) return false;
    if (step < LitPrograms::kBuildSteps) return true;
    // Drawn once with nothing reaching a pixel, into what that look draws into: the view's
    // target, then the minimap's.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const Counts shown = counts_;  // none of this is
    litPrograms_.swapAhead();
    // The view a pass a frame (each has the driver build its code), then the stretch of a
    // reduced view, then the minimap.
    constexpr int kStretch = LitPrograms::kBuildSteps + kWarmParts;
    const bool scaled = litPrograms_.aheadLooks().viewScale < 1.0f;
    if (step < kStretch) {
        // Its reduced target (its size is not a power of two, as the driver's code depends on
        // that too), or the window.
        const ScaledTarget small(3, 3);
        if (scaled) {
            small.bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        warmPasses(WarmTarget::View, step - LitPrograms::kBuildSteps);
    } else if (step == kStretch) {
        if (scaled) {
            // Into the window: pixels that hold the clear colour, before anything is drawn over
            // them, get it again.
            const ScaledTarget small(3, 3);
            small.bind();
            glClear(GL_COLOR_BUFFER_BIT);
            small.stretchInto(0, 0, 0, 2, 2);
        }
    } else {
        const ImageTarget image(1);
        image.bind();
        warmPasses(WarmTarget::Map);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        warmPasses(WarmTarget::MapWindow);
    }
    litPrograms_.swapAhead();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    counts_ = shown;
    return true;
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::setLooks(const LookSettings& looks) {
    looks_ = looks;
    warmStep_ = 0;
    litPrograms_.setLooks(looks);
    // A map of one texel when there are no shadows, so the sampler always has a depth texture.
    int size = std::max(looks_.shadowMapSize, 1);
    if (!shadowMap_ || shadowMap_->size() != size) {
        shadowMap_.reset();
        shadowMap_ = std::make_unique<ShadowMap>(size);
        shadowKey_ = 0;  // a new map holds nothing yet
    }
    if (looks_.shadowMapSize <= 0) stillMap_.reset();
    if (looks_.viewScale >= 1.0f) scaled_.reset();
}

double SceneRenderer::nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const GpuMesh* SceneRenderer::mesh(const MeshDraw& draw) {
    if (draw.group) {
        auto& slot = groups_.use(draw.group);
        if (!slot && uploads_.mayBuild(nowMs())) slot = std::make_unique<GpuMesh>(bake(*draw.group));
        return slot.get();
    }
    auto found = shapes_.find(draw.shape);
    if (found == shapes_.end()) {
        if (!uploads_.mayBuild(nowMs())) return nullptr;
        found = shapes_.emplace(draw.shape, std::make_unique<GpuMesh>(makePrimitive(draw.shape))).first;
    }
    return found->second.get();
}

const SceneRenderer::GroundEntry* SceneRenderer::ground(const GroundDraw& draw) {
    // Built once per terrain, its chunks sent up a few at a time; a terrain of a newer scene at
    // a reused address is rebuilt.
    auto owner = draw.owner.lock();
    GroundEntry& entry = grounds_[owner.get()];
    if (entry.owner.lock() != owner || (entry.chunks.empty() && entry.waiting.empty())) {
        if (!uploads_.mayBuild(nowMs())) return nullptr;
        const TerrainGrid& source = *draw.grid;
        HeightGrid grid{source.resolution(), source.resolution(), source.size().x, source.size().z,
                        source.samples()};
        entry.owner = owner;
        if (!entry.chunks.empty()) forgetPicture();  // it may still draw the old chunks
        entry.chunks.clear();
        entry.waiting = buildTerrainChunks(grid, kChunkCells, kTerrainLevels);
        entry.heights = std::make_unique<HeightTexture>(grid.columns, grid.rows, grid.heights);
        entry.columns = grid.columns;
        entry.rows = grid.rows;
        entry.width = grid.width;
        entry.depth = grid.depth;
    }
    while (entry.chunks.size() < entry.waiting.size()) {
        if (!uploads_.mayBuild(nowMs())) return nullptr;
        auto& levels = entry.chunks.emplace_back();
        for (const MeshData& step : entry.waiting[entry.chunks.size() - 1].steps)
            levels.push_back(std::make_unique<GpuMesh>(step));
    }
    entry.waiting.clear();  // all on the GPU: the CPU copies go
    return &entry;
}

void SceneRenderer::addMeshes(const std::vector<MeshDraw>& meshes, World& world) {
    for (const MeshDraw& draw : meshes) {
        const GpuMesh* m = mesh(draw);
        if (!m) continue;  // not on the GPU yet: this frame is not drawn
        auto& into = draw.color.a < 255 ? world.blended : world.opaque;
        into.push_back(
            {m, instanceOf(draw.world, draw.color), transformed(draw.world, m->bounds()), !draw.group});
    }
}

void SceneRenderer::gather(const DrawFrame& frame, Vec3 eye) {
    world_.opaque.clear();
    world_.ground.clear();
    world_.blended.clear();
    world_.water.clear();
    world_.heights = nullptr;
    // The terrains of scenes that are gone take their buffers with them as soon as they go:
    // the next level's terrain is first drawn while the old scene still stands, so waiting
    // for a terrain not seen before would keep the last level's ground a whole level longer.
    if (std::erase_if(grounds_, [](const auto& kept) { return kept.second.owner.expired(); }) > 0)
        forgetPicture();
    addMeshes(frame.meshes, world_);
    for (const GroundDraw& draw : frame.grounds) {
        if (!draw.grid) continue;
        const GroundEntry* built = ground(draw);
        if (!built) continue;
        const GroundEntry& entry = *built;
        for (const auto& levels : entry.chunks) {
            // Each chunk at the detail its distance asks for, judged by its finest mesh's ball.
            const Sphere near = transformed(draw.world, levels.front()->bounds());
            const float distance = std::max((near.centre - eye).length() - near.radius, 0.0f);
            const GpuMesh& m =
                *levels[static_cast<size_t>(terrainLevelAt(distance, static_cast<int>(levels.size())))];
            world_.ground.push_back(
                {&m, instanceOf(draw.world, Color::white()), transformed(draw.world, m.bounds())});
        }
        if (!world_.heights) {
            world_.heights = &entry;
            world_.heightsOrigin = draw.world.transformPoint({0, 0, 0});
        }
    }
    for (const WaterDraw& draw : frame.water) {
        // The waves rise a little above the grid's plane.
        Sphere bounds = transformed(draw.world, waterGrid_->bounds());
        bounds.radius += 0.2f;
        world_.water.push_back({waterGrid_.get(), instanceOf(draw.world, draw.color), bounds});
    }
}

void SceneRenderer::collect(const std::vector<Item>& items, const Frustum& frustum, Vec3 eye, bool farFirst,
                            Pass& pass, std::vector<Run>& runs) {
    visible_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const Sphere& b = items[i].bounds;
        if (!frustum.sees(b)) continue;
        float near = (b.centre - eye).length() - b.radius;
        float key = farFirst ? -(near + 2.0f * b.radius) : near;
        visible_.push_back({items[i].mesh, key, static_cast<uint32_t>(i)});
    }
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        if (a.mesh != b.mesh) return std::less<const GpuMesh*>()(a.mesh, b.mesh);
        if (a.key != b.key) return a.key < b.key;
        return a.item < b.item;
    });
    runs.clear();
    for (const Visible& v : visible_) {
        if (runs.empty() || runs.back().mesh != v.mesh)
            runs.push_back({v.mesh, pass.instances.size(), 0, v.key});
        ++runs.back().count;
        pass.instances.push_back(items[v.item].instance);
    }
    // Near things first, so the depth test spares the pixels they hide behind them.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.first < b.first;
    });
}

void SceneRenderer::drawRuns(const Pass& pass, std::span<const Run> runs) {
    for (const Run& run : runs) {
        run.mesh->draw(pass.stream.buffer(), run.first, run.count);
        ++counts_.drawCalls;
        counts_.triangles += run.mesh->triangles() * run.count;
    }
}

bool SceneRenderer::updateStillCasters(const Lighting& light, Vec3 focus) {
    if (looks_.shadowMapSize <= 0) return false;
    const int size = shadowMap_->size();
    const SunFrame sun(light.sunDir, kShadowReach, size);
    const TexelRect live = sun.boxAround(focus);
    ensureStillMap();
    const int margin = (stillMap_->size() - size) / 2;
    casterItems_.clear();
    casters_.clear();
    for (const auto* list : {&world_.opaque, &world_.ground}) {
        for (const Item& item : *list) {
            casterItems_.push_back(item);
            casters_.push_back({keyOf(item.mesh, item.instance), sun.footprint(item.bounds),
                                list == &world_.ground, item.scenery,
                                static_cast<int>(std::min<size_t>(item.mesh->triangles(), 1u << 20))});
        }
    }
    const uint64_t frameKey =
        hashed(hashed(kHashStart, &light.sunDir, sizeof light.sunDir), &size, sizeof size);
    const SunShadowCache::Plan& plan =
        shadowCache_.update(frameKey, live, sun.depthOf(focus), margin, casters_);
    stillFrame_ = sun;
    liveTexels_ = live;
    drawStillCasters(plan.fresh);
    return true;
}

Mat4 SceneRenderer::drawShadows(const Lighting& light, Vec3 focus, const Mat4& viewProj) {
    const int size = shadowMap_->size();
    const TexelRect live = liveTexels_;
    const SunShadowCache::Plan& plan = shadowCache_.plan();
    const Mat4 sunViewProj = stillFrame_->viewProj(live, plan.depth);
    // Only the part of the map the view can read is drawn (a few texels more for the filter and
    // the receivers' offset), and only what lies over that part can cast into it.
    constexpr int kMarginTexels = 8;
    const MapWindow window = visibleWindow(sunViewProj, viewProj);
    auto texel = [size](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    const int x0 = std::max(0, static_cast<int>(std::floor(texel(window.x0))) - kMarginTexels);
    const int y0 = std::max(0, static_cast<int>(std::floor(texel(window.y0))) - kMarginTexels);
    const int x1 = std::min(size, static_cast<int>(std::ceil(texel(window.x1))) + kMarginTexels);
    const int y1 = std::min(size, static_cast<int>(std::ceil(texel(window.y1))) + kMarginTexels);
    const bool seen = !window.empty() && x1 > x0 && y1 > y0;
    Pass& pass = shadowPass_;
    pass.instances.clear();
    pass.opaque.clear();
    picked_.clear();
    if (seen) {
        // What moves is drawn live: only what is not in the still casters' map.
        for (size_t i = 0; i < casterItems_.size(); ++i) {
            if (!shadowCache_.cached(i)) picked_.push_back(casterItems_[i]);
        }
        auto ndc = [size](int t) { return static_cast<float>(t) / static_cast<float>(size) * 2.0f - 1.0f; };
        const float nx0 = ndc(x0), nx1 = ndc(x1), ny0 = ndc(y0), ny1 = ndc(y1);
        // The part stretched over the whole clip square, so its frustum is the casters' column.
        Mat4 part;
        part.at(0, 0) = 2.0f / (nx1 - nx0);
        part.at(0, 3) = -(nx1 + nx0) / (nx1 - nx0);
        part.at(1, 1) = 2.0f / (ny1 - ny0);
        part.at(1, 3) = -(ny1 + ny0) / (ny1 - ny0);
        Frustum column(part * sunViewProj);
        collect(picked_, column, focus + light.sunDir.normalized() * 100.0f, false, pass, pass.opaque);
    }
    // The map stays as it is while the sun's window, the still casters and every live caster
    // in it stay put.
    const int partTexels[4] = {x0, y0, x1, y1};
    // Which map and which meshes, by address: a new one is a change even at the same place.
    const auto mapAddress = reinterpret_cast<std::uintptr_t>(shadowMap_.get());
    uint64_t key = hashed(kHashStart, &mapAddress, sizeof mapAddress);
    key = hashed(key, sunViewProj.m, sizeof sunViewProj.m);
    key = hashed(key, partTexels, sizeof partTexels);
    key = hashed(key, &plan.version, sizeof plan.version);
    key = hashed(key, pass.instances.data(), pass.instances.size() * sizeof(MeshInstance));
    for (const Run& run : pass.opaque) {
        const auto meshAddress = reinterpret_cast<std::uintptr_t>(run.mesh);
        key = hashed(hashed(key, &meshAddress, sizeof meshAddress), &run.count, sizeof run.count);
    }
    if (key == shadowKey_ || !seen) return sunViewProj;
    shadowKey_ = key;
    pass.stream.upload(pass.instances);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    boundFramebuffer_ = static_cast<GLuint>(bound);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    // The still casters first, copied from where their map holds this part.
    shadowMap_->beginDrawing(false);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // one triangle over the map, wound its own way
    glDepthFunc(GL_ALWAYS);
    depthCopy_->use();
    constexpr int kStillUnit = 0;
    GlProgram::setInt(other_.copyStill, kStillUnit);
    GlProgram::setInt(other_.copyFrom, wrappedTexel(live.x0, stillMap_->size()),
                      wrappedTexel(live.y0, stillMap_->size()));
    GlProgram::setInt(other_.copyStillSize, stillMap_->size());
    stillMap_->bindTexture(GL_TEXTURE0 + kStillUnit);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++counts_.drawCalls;
    ++counts_.triangles;
    glDepthFunc(GL_LESS);
    beginCasting();
    GlProgram::set(other_.shadowViewProj, sunViewProj);
    drawRuns(pass, pass.opaque);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    return sunViewProj;
}

void SceneRenderer::beginCasting() {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin parts and open shapes cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadow_->use();
}

void SceneRenderer::drawStillCasters(const std::vector<TexelRect>& parts,
                                     const std::vector<uint32_t>* added) {
    if (parts.empty() || !stillFrame_ || !stillMap_) return;
    const SunFrame& sun = *stillFrame_;
    const float depth = shadowCache_.plan().depth;
    const int size = stillMap_->size();
    // Every piece's casters go up in one buffer, so no draw waits for another's upload.
    Pass& pass = stillPass_;
    pass.instances.clear();
    stillPieces_.clear();
    stillRuns_.clear();
    for (const TexelRect& part : parts) {
        for (const WrappedPiece& piece : wrappedPieces(part, size)) {
            picked_.clear();
            auto pick = [&](size_t i) {
                if (!casters_[i].footprint.cut(piece.grid).empty()) picked_.push_back(casterItems_[i]);
            };
            if (added) {
                for (uint32_t i : *added) pick(i);
            } else {
                for (size_t i = 0; i < casterItems_.size(); ++i) {
                    if (shadowCache_.kept(i)) pick(i);
                }
            }
            // The whole map placed so that this piece lands where it wraps to.
            const int left = piece.grid.x0 - piece.mapX, bottom = piece.grid.y0 - piece.mapY;
            const Mat4 placed = sun.viewProj({left, bottom, left + size, bottom + size}, depth);
            collect(picked_, Frustum(placed), {}, false, pass, pass.opaque);
            stillPieces_.push_back({piece, placed, stillRuns_.size(), pass.opaque.size()});
            stillRuns_.insert(stillRuns_.end(), pass.opaque.begin(), pass.opaque.end());
        }
    }
    pass.stream.upload(pass.instances);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glEnable(GL_SCISSOR_TEST);
    beginCasting();
    for (const StillPiece& still : stillPieces_) {
        const WrappedPiece& piece = still.piece;
        const TexelRect& g = piece.grid;
        glScissor(piece.mapX, piece.mapY, g.x1 - g.x0, g.y1 - g.y0);
        stillMap_->beginDrawing(!added);  // what comes in goes over what is in
        GlProgram::set(other_.shadowViewProj, still.viewProj);
        drawRuns(pass, std::span<const Run>(stillRuns_).subspan(still.firstRun, still.runs));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void SceneRenderer::collectBlobs(const DrawFrame& frame, std::optional<Vec3> shadowFocus,
                                 const Frustum& frustum, Pass& pass) {
    // Under what the map leaves out (everything at low quality, far things, small things its
    // texels miss), a soft dark patch on the ground keeps it from floating.
    constexpr float kSmall = 0.45f;
    pass.blobs.clear();
    const size_t first = pass.instances.size();
    for (const Standing& s : frame.standing) {
        bool small = std::max(s.halfX, s.halfZ) < kSmall;
        if (shadowFocus && !small) {
            float dx = s.at.x - shadowFocus->x, dz = s.at.z - shadowFocus->z;
            if (std::max(std::abs(dx), std::abs(dz)) < kShadowReach * 0.75f) continue;
        }
        float ground = s.at.y;
        for (const GroundDraw& g : frame.grounds) {
            if (!g.grid) continue;
            Vec3 origin = g.world.transformPoint({0, 0, 0});
            ground = std::max(ground, origin.y + g.grid->heightAt(s.at.x - origin.x, s.at.z - origin.z));
        }
        if (!frame.grounds.empty()) ground = std::min(ground, s.at.y + 0.3f);  // not under a jump
        MeshInstance m;
        m.model =
            Mat4::pose({s.at.x, ground + 0.04f, s.at.z}, {0, s.yaw, 0}, {s.halfX * 2.4f, 1, s.halfZ * 1.9f});
        if (!frustum.sees(transformed(m.model, blobQuad_->bounds()))) continue;
        m.tint[0] = m.tint[1] = m.tint[2] = 0.05f;
        m.tint[3] = 0.45f;
        pass.instances.push_back(m);
    }
    if (pass.instances.size() > first)
        pass.blobs.push_back({blobQuad_.get(), first, pass.instances.size() - first, 0.0f});
}

void SceneRenderer::setScene(const LitProgram& lit, const Lighting& light, const Mat4& viewProj, Vec3 eye,
                             float fogDensity, const std::optional<Mat4>& sunViewProj) {
    constexpr int kShadowUnit = 1;
    const SceneUniforms& u = lit.uniforms;
    lit.program.use();
    GlProgram::set(u.viewProj, viewProj);
    GlProgram::set(u.sunDir, light.sunDir);
    GlProgram::set(u.sunColor, light.sunColor);
    GlProgram::set(u.skyColor, light.skyColor);
    GlProgram::set(u.groundColor, light.groundColor);
    GlProgram::set(u.fogColor, light.fogColor);
    GlProgram::set(u.fogDensity, fogDensity);
    GlProgram::set(u.eye, eye);
    GlProgram::setInt(u.shadowMap, kShadowUnit);
    GlProgram::setInt(u.shadowTaps, sunViewProj ? looks_.shadowTaps : 0);
    GlProgram::set(u.shadowTexel, 1.0f / static_cast<float>(shadowMap_->size()));
    if (sunViewProj) GlProgram::set(u.sunViewProj, *sunViewProj);
    shadowMap_->bindTexture(GL_TEXTURE0 + kShadowUnit);
}

void SceneRenderer::render(const DrawFrame& frame, const World& world, Pass& pass, const Mat4& viewProj,
                           Vec3 eye, float fogDensity, float seconds, bool sky,
                           std::optional<Mat4> sunViewProj, Vec3 shadowFocus) {
    const Lighting& light = frame.lighting;
    Frustum frustum(viewProj);
    pass.instances.clear();
    collect(world.opaque, frustum, eye, false, pass, pass.opaque);
    collect(world.ground, frustum, eye, false, pass, pass.ground);
    collect(world.water, frustum, eye, true, pass, pass.water);
    collect(world.blended, frustum, eye, true, pass, pass.blended);
    pass.blobs.clear();
    if (sky)
        collectBlobs(frame, sunViewProj ? std::optional<Vec3>(shadowFocus) : std::nullopt, frustum, pass);
    pass.stream.upload(pass.instances);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the view mirrors our left-handed world (Mat4::lookAt)
    glDisable(GL_BLEND);
    for (const LitProgram* lit : std::initializer_list<const LitProgram*>{
             &litPrograms_.water(), blob_.get(), &litPrograms_.groundProgram(), &litPrograms_.lit()})
        setScene(*lit, light, viewProj, eye, fogDensity, sunViewProj);
    drawRuns(pass, pass.opaque);
    litPrograms_.groundProgram().program.use();
    // Mud lines the shores: the ground near each water's edge (waters lie square to the world).
    float areas[4][4] = {};
    int count = 0;
    for (const Item& water : world.water) {
        if (count == 4) break;
        const float* m = water.instance.model.m;
        areas[count][0] = m[12];
        areas[count][1] = m[14];
        areas[count][2] = 0.5f * std::hypot(m[0], m[2]);
        areas[count][3] = 0.5f * std::hypot(m[8], m[10]);
        ++count;
    }
    const LitPrograms::LookUniforms& look = litPrograms_.look();
    GlProgram::set(look.groundWaterAreas, &areas[0][0], 4);
    GlProgram::setInt(look.groundWaterCount, count);
    drawRuns(pass, pass.ground);
    if (sky) {
        // Last of the opaque work, at the far plane: only where nothing else was drawn.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);  // one screen-wide triangle, wound its own way
        sky_->use();
        GlProgram::set(other_.skyInvViewProj, inverse(viewProj));
        GlProgram::set(other_.skySunDir, light.sunDir);
        GlProgram::set(other_.skySkyColor, light.skyColor);
        GlProgram::set(other_.skyFogColor, light.fogColor);
        GlProgram::set(other_.skyGroundColor, light.groundColor);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++counts_.drawCalls;
        ++counts_.triangles;
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!pass.blobs.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        blob_->program.use();
        drawRuns(pass, pass.blobs);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    litPrograms_.water().program.use();
    GlProgram::set(look.waterTime, seconds);
    constexpr int kHeightUnit = 2;
    GlProgram::setInt(look.waterHeights, kHeightUnit);
    GlProgram::setInt(look.waterHasHeights, world.heights ? 1 : 0);
    if (world.heights) {
        const GroundEntry& t = *world.heights;
        const Vec3 origin = world.heightsOrigin;
        t.heights->bind(GL_TEXTURE0 + kHeightUnit);
        GlProgram::set(look.waterHeightArea, origin.x - t.width / 2, origin.z - t.depth / 2, t.width,
                       t.depth);
        GlProgram::set(look.waterHeightGrid,
                       Vec3{static_cast<float>(t.columns), static_cast<float>(t.rows), origin.y});
    }
    drawRuns(pass, pass.water);
    litPrograms_.lit().program.use();
    drawRuns(pass, pass.blended);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::draw(const DrawFrame& frame, Viewport view) {
    counts_ = {};
    withheld_ = false;
    uploads_.startFrame();
    groups_.startFrame();  // once a frame: the minimap gathers the same frame again
    // The first frame is nobody's to see: all of the warm-up goes there.
    const bool first = std::exchange(firstDraw_, false);
    // Before anything is drawn, while the window holds only its clear colour.
    if (aheadUrgent_ && frame.shot) prepareStep();
    // A frame nobody sees does a step of the warm-up, or of building the next look ahead.
    auto unseen = [&] {
        hiddenSoFar_ = true;
        if (warmUpDue() || first) {
            warmUp(view, first);
        } else {
            prepareStep();
        }
    };
    if (!frame.shot) {  // nothing filmed (a splash, a loading panel): only the clear colour shows
        unseen();
        return;
    }
    const CameraShot& shot = *frame.shot;
    gather(frame, shot.eye);
    // A world only part of which is on the GPU is not shown: the window keeps the last frame it
    // showed (the loading panel) a few frames more, then it all comes at once.
    if (uploads_.refused()) {
        unseen();
        return;
    }
    if (first) warmUp(view, true);
    // The map follows the crocodile; without one (the menus) it covers what the camera faces.
    Vec3 focus = frame.focus.value_or(shot.eye + shot.forward * (kShadowReach * 0.6f));
    // At a reduced scale the view is drawn small and stretched: most of its cost is per pixel.
    GLint window = 0;
    const bool scaled = looks_.viewScale < 1.0f && scaledView(view);
    if (scaled) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
        scaled_->bind();
        glClear(  // to the window's clear colour, still set
            GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const Viewport target = scaled ? Viewport{0, 0, scaledWidth_, scaledHeight_} : view;
    float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
    const Mat4 viewProj = Mat4::perspective(shot.fov, aspect, 0.1f, 400.0f) * shot.view;
    std::optional<Mat4> sunViewProj;
    if (updateStillCasters(frame.lighting, focus)) {
        // Until the world has been shown, a new still casters' map fills behind the loading
        // panel, so that the first frame shown has all of it and draws only what moves.
        const SunShadowCache::Plan& plan = shadowCache_.plan();
        if (hiddenSoFar_ && (plan.filling || !plan.added.empty()) && hiddenFills_ < kMostHiddenFills) {
            ++hiddenFills_;
            drawStillCasters({plan.area}, &plan.added);
            withheld_ = true;
            if (scaled) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
            unseen();
            counts_ = {};
            return;
        }
        sunViewProj = drawShadows(frame.lighting, focus, viewProj);
    }
    hiddenSoFar_ = false;
    hiddenFills_ = 0;
    glViewport(target.x, target.y, target.width, target.height);
    render(frame, world_, viewPass_, viewProj, shot.eye, frame.lighting.fogDensity, shot.seconds, true,
           sunViewProj, focus);
    if (scaled) scaled_->stretchInto(static_cast<GLuint>(window), view.x, view.y, view.width, view.height);
    // Last, so that neither the live map nor the view waits for them to be drawn.
    if (sunViewProj) {
        const SunShadowCache::Plan& plan = shadowCache_.plan();
        drawStillCasters(plan.later);
        if (!plan.added.empty()) drawStillCasters({plan.area}, &plan.added);
    }
}

void SceneRenderer::warmPasses(WarmTarget target, int part) {
    // One thing for each pass, all of it squashed to a point by a zero projection, inside a
    // scissor box of no pixels: the sky's triangle covers the screen whatever the projection.
    Mat4 nowhere;
    std::fill(std::begin(nowhere.m), std::end(nowhere.m), 0.0f);
    const Item item{blobQuad_.get(), instanceOf(Mat4{}, Color::white()), {{0, 0, 0}, 1.0f}, false};
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    if (target == WarmTarget::Casting) {
        warmPass_.instances.assign(1, item.instance);
        warmPass_.opaque.assign(1, Run{item.mesh, 0, 1, 0.0f});
        warmPass_.stream.upload(warmPass_.instances);
        beginCasting();
        GlProgram::set(other_.shadowViewProj, nowhere);
        drawRuns(warmPass_, warmPass_.opaque);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Item seeThrough = item;
    seeThrough.instance.tint[3] = 0.5f;
    auto wanted = [part](int which) { return part < 0 || part == which; };
    World world;
    if (wanted(0)) world.opaque.push_back(item);
    if (wanted(1)) world.ground.push_back(item);
    if (wanted(2)) world.blended.push_back(seeThrough);
    if (wanted(3)) world.water.push_back({waterGrid_.get(), item.instance, item.bounds, false});
    // The water reads a ground's heights, a texture whose size is no power of two, like a level's.
    if (!warmGround_.heights) {
        warmGround_.heights = std::make_unique<HeightTexture>(3, 3, std::vector<float>(9, 0.0f));
        warmGround_.columns = warmGround_.rows = 3;
        warmGround_.width = warmGround_.depth = 1.0f;
    }
    world.heights = &warmGround_;
    DrawFrame frame;
    frame.standing.push_back({{0, 0, 0}, 0.0f, 0.1f, 0.1f});  // small, so shadows leave it its patch
    const bool view = target == WarmTarget::View;
    render(frame, world, warmPass_, nowhere, {}, 0.0f, 0.0f, view && wanted(kWarmParts - 1),
           view ? std::optional(nowhere) : std::nullopt);
    if (target == WarmTarget::MapWindow) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        mapImage_->use();
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
    }
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::warmUp(Viewport view, bool all) {
    if (warmStep_ >= kWarmSteps) return;
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    // A step a frame, as each has the driver build code for several passes.
    for (bool more = true; more; more = all && warmStep_ < kWarmSteps) {
        switch (warmStep_++) {
            case 0: {
                // Into the target the view is drawn to, as the driver's code depends on it.
                const bool scaled = looks_.viewScale < 1.0f && scaledView(view);
                if (scaled) scaled_->bind();
                warmPasses(WarmTarget::View);
                break;
            }
            case 1: {
                // The sun's maps, as a level's first frame draws them: the still casters' part
                // copied into the live map, and casting into both.
                if (looks_.shadowMapSize <= 0) break;
                ensureStillMap();
                shadowMap_->beginDrawing(false);
                glEnable(GL_SCISSOR_TEST);
                glScissor(0, 0, 0, 0);
                glEnable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glDepthFunc(GL_ALWAYS);
                depthCopy_->use();
                stillMap_->bindTexture(GL_TEXTURE0);
                glBindVertexArray(emptyVao_);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                glBindVertexArray(0);
                glBindTexture(GL_TEXTURE_2D, 0);
                glDepthFunc(GL_LESS);
                warmPasses(WarmTarget::Casting);
                stillMap_->beginDrawing(false);
                warmPasses(WarmTarget::Casting);
                break;
            }
            case 2: {
                // The minimap: its picture's target, then the window it is drawn in.
                const ImageTarget image(1);
                image.bind();
                warmPasses(WarmTarget::Map);
                break;
            }
            default:
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                warmPasses(WarmTarget::MapWindow);
                break;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    }
    counts_ = {};  // none of it was shown
}

void SceneRenderer::ensureStillMap() {
    // It reaches 4 m past the live map each way and follows it in steps of 2 m: each step
    // draws a strip that narrow, its few casters only.
    const int size = shadowMap_->size();
    const int stillSize = size + 2 * (size / 16);
    if (stillMap_ && stillMap_->size() == stillSize) return;
    stillMap_.reset();
    stillMap_ = std::make_unique<ShadowMap>(stillSize, false);
    shadowCache_.forget();
}

bool SceneRenderer::scaledView(Viewport view) {
    scaledWidth_ =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(view.width) * looks_.viewScale)));
    scaledHeight_ =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(view.height) * looks_.viewScale)));
    if (!scaled_ || !scaled_->fits(scaledWidth_, scaledHeight_))
        scaled_ = std::make_unique<ScaledTarget>(scaledWidth_, scaledHeight_);
    return scaled_->complete();
}

GroundRect SceneRenderer::groundRectOf(const Sphere& ball) {
    return {ball.centre.x - ball.radius, ball.centre.z - ball.radius, ball.centre.x + ball.radius,
            ball.centre.z + ball.radius};
}

void SceneRenderer::forgetPicture() {
    stillPicture_.forget();
    picture_.ground.clear();
}

void SceneRenderer::gatherStill(const GroundRect* patch) {
    auto covers = [patch](const Item& item) { return !patch || groundRectOf(item.bounds).overlaps(*patch); };
    still_.opaque.clear();
    still_.blended.clear();
    still_.ground.clear();
    still_.water.clear();
    // The ground's detail follows the eye: a patch takes each piece at the detail the picture
    // was drawn with, so that it meets what lies around it.
    if (!patch) picture_.ground = world_.ground;
    std::copy_if(picture_.ground.begin(), picture_.ground.end(), std::back_inserter(still_.ground), covers);
    std::copy_if(world_.water.begin(), world_.water.end(), std::back_inserter(still_.water), covers);
    still_.heights = world_.heights;
    still_.heightsOrigin = world_.heightsOrigin;
    for (const auto* list : {&world_.opaque, &world_.blended}) {
        for (const Item& item : *list) {
            if (item.scenery && covers(item) && stillPicture_.shows(keyOf(item.mesh, item.instance)))
                (list == &world_.opaque ? still_.opaque : still_.blended).push_back(item);
        }
    }
}

bool SceneRenderer::updateMapPicture(const DrawFrame& frame, int mapPixels) {
    const MapFrame& map = *frame.map;
    scenery_.clear();
    for (const auto* list : {&world_.opaque, &world_.blended}) {
        for (const Item& item : *list) {
            if (item.scenery)
                scenery_.push_back({keyOf(item.mesh, item.instance), groundRectOf(item.bounds)});
        }
    }
    uint64_t setting = 0;
    for (const GroundDraw& ground : frame.grounds)
        setting = setting * 31 + keyOf(ground.grid, instanceOf(ground.world, {}));
    for (const Item& item : world_.water) setting = setting * 31 + keyOf(item.mesh, item.instance);
    if (!picture_.image || !picture_.image->complete()) stillPicture_.forget();
    const StillPicture::Plan& plan = stillPicture_.update(setting, scenery_);
    if (!plan.whole && plan.patches.empty()) return picture_.image->complete();

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    auto clearTo = [&map] {
        glClearColor(static_cast<float>(map.background.r) / 255.0f,
                     static_cast<float>(map.background.g) / 255.0f,
                     static_cast<float>(map.background.b) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    if (!plan.whole) {
        // Each patch cleared and drawn again with only what may cover it: the same picture there
        // as a whole draw would give, for the price of a few things.
        const int size = picture_.image->size();
        picture_.image->bind();
        glViewport(0, 0, size, size);
        glEnable(GL_SCISSOR_TEST);
        for (const GroundRect& patch : plan.patches) {
            float px0 = 1.0f, py0 = 1.0f, px1 = -1.0f, py1 = -1.0f;
            for (float x : {patch.x0, patch.x1}) {
                for (float z : {patch.z0, patch.z1}) {
                    const Vec3 c = picture_.viewProj.transformPoint({x, 0.0f, z});
                    px0 = std::min(px0, c.x), px1 = std::max(px1, c.x);
                    py0 = std::min(py0, c.y), py1 = std::max(py1, c.y);
                }
            }
            // A pixel more each way for the rounding of what lies on its edge.
            auto pixel = [size](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
            const int x0 = std::max(0, static_cast<int>(std::floor(pixel(px0))) - 1);
            const int y0 = std::max(0, static_cast<int>(std::floor(pixel(py0))) - 1);
            const int x1 = std::min(size, static_cast<int>(std::ceil(pixel(px1))) + 1);
            const int y1 = std::min(size, static_cast<int>(std::ceil(pixel(py1))) + 1);
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(x0, y0, x1 - x0, y1 - y0);
            clearTo();
            gatherStill(&patch);
            render(frame, still_, mapPass_, picture_.viewProj, picture_.eye, 0.0f, picture_.seconds, false);
        }
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        return true;
    }

    // The level's extent: its grounds and waters, or the map's own span without them.
    float x0 = map.centre.x - map.radius, z0 = map.centre.z - map.radius;
    float x1 = map.centre.x + map.radius, z1 = map.centre.z + map.radius;
    bool first = true;
    for (const auto* list : {&world_.ground, &world_.water}) {
        for (const Item& item : *list) {
            const Sphere& b = item.bounds;
            if (first) x0 = x1 = b.centre.x, z0 = z1 = b.centre.z, first = false;
            x0 = std::min(x0, b.centre.x - b.radius), x1 = std::max(x1, b.centre.x + b.radius);
            z0 = std::min(z0, b.centre.z - b.radius), z1 = std::max(z1, b.centre.z + b.radius);
        }
    }
    const float half = std::max(x1 - x0, z1 - z0) / 2;
    const Vec3 middle{(x0 + x1) / 2, 0, (z0 + z1) / 2};
    // As sharp as the map shows it, and a little more for the turn, up to a size that holds
    // the largest level at about a texel per pixel of a 1280x720 window's map: a picture as
    // large as the level would grow with it.
    constexpr int kMostTexels = 512;
    const float texelsPerMetre = static_cast<float>(mapPixels) / (2.0f * std::max(map.radius, 1.0f)) * 1.25f;
    const int size = std::clamp(static_cast<int>(std::ceil(2.0f * half * texelsPerMetre)), 64, kMostTexels);
    if (!picture_.image || picture_.image->size() != size) {
        picture_.image.reset();
        picture_.image = std::make_unique<ImageTarget>(size);
    }
    picture_.viewProj = minimapViewProj(middle, half);
    picture_.area[0] = middle.x - half;
    picture_.area[1] = middle.z - half;
    picture_.area[2] = middle.x + half;
    picture_.area[3] = middle.z + half;
    picture_.eye = middle + Vec3{0, 200, 0};
    picture_.seconds = frame.seconds;  // the water's waves, held
    if (!picture_.image->complete()) return false;
    gatherStill(nullptr);
    picture_.image->bind();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size, size);
    clearTo();
    render(frame, still_, mapPass_, picture_.viewProj, picture_.eye, 0.0f, picture_.seconds, false);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return true;
}

void SceneRenderer::drawMinimap(const DrawFrame& frame, Viewport area) {
    if (!frame.map) return;
    const MapFrame& map = *frame.map;
    gather(frame, frame.shot ? frame.shot->eye : map.centre);
    if (uploads_.refused()) return;
    const bool pictured = updateMapPicture(frame, std::max(area.width, area.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glViewport(area.x, area.y, area.width, area.height);
    glClearColor(static_cast<float>(map.background.r) / 255.0f, static_cast<float>(map.background.g) / 255.0f,
                 static_cast<float>(map.background.b) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    live_.opaque.clear();
    live_.blended.clear();
    live_.ground.clear();
    live_.water.clear();
    live_.heights = nullptr;
    if (pictured) {
        constexpr int kImageUnit = 0;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        mapImage_->use();
        GlProgram::set(other_.mapArea, picture_.area[0], picture_.area[1], picture_.area[2],
                       picture_.area[3]);
        GlProgram::set(other_.mapViewProj, map.viewProj);
        GlProgram::set(other_.mapImageViewProj, picture_.viewProj);
        GlProgram::setInt(other_.mapImage, kImageUnit);
        picture_.image->bindTexture(GL_TEXTURE0 + kImageUnit);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        ++counts_.drawCalls;
        counts_.triangles += 2;
        for (const auto* list : {&world_.opaque, &world_.blended}) {
            for (const Item& item : *list) {
                if (!item.scenery || !stillPicture_.shows(keyOf(item.mesh, item.instance)))
                    (list == &world_.opaque ? live_.opaque : live_.blended).push_back(item);
            }
        }
    } else {
        live_ = world_;  // no picture to be had: all of it, every frame
    }
    addMeshes(map.markers, live_);
    render(frame, live_, mapPass_, map.viewProj, map.centre + Vec3{0, 200, 0}, 0.0f, frame.seconds, false);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace mf
