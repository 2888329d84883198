#include "shell/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

}  // namespace

SceneRenderer::SceneUniforms::SceneUniforms(const GlProgram& p)
    : viewProj(p.location("uViewProj")),
      sunDir(p.location("uSunDir")),
      sunColor(p.location("uSunColor")),
      skyColor(p.location("uSkyColor")),
      groundColor(p.location("uGroundColor")),
      fogColor(p.location("uFogColor")),
      fogDensity(p.location("uFogDensity")),
      eye(p.location("uEye")),
      shadowMap(p.location("uShadowMap")),
      shadowTaps(p.location("uShadowTaps")),
      shadowTexel(p.location("uShadowTexel")),
      detail(p.location("uDetail")),
      sunViewProj(p.location("uSunViewProj")) {}

SceneRenderer::SceneRenderer()
    : lit_(std::make_unique<LitProgram>("lit", shaders::kLitVertex, shaders::kLitFragment)),
      water_(std::make_unique<LitProgram>("water", shaders::kWaterVertex, shaders::kWaterFragment)),
      groundProgram_(std::make_unique<LitProgram>("ground", shaders::kLitVertex, shaders::kTerrainFragment)),
      blob_(std::make_unique<LitProgram>("blob", shaders::kBlobVertex, shaders::kBlobFragment)),
      sky_(std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      shadow_(std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment)) {
    const GlProgram& water = water_->program;
    const GlProgram& ground = groundProgram_->program;
    other_ = {water.location("uTime"),        water.location("uHeights"),     water.location("uHasHeights"),
              water.location("uHeightArea"),  water.location("uHeightGrid"),  ground.location("uWaterAreas"),
              ground.location("uWaterCount"), sky_->location("uInvViewProj"), sky_->location("uSunDir"),
              sky_->location("uSkyColor"),    sky_->location("uFogColor"),    sky_->location("uGroundColor"),
              shadow_->location("uViewProj")};
    glGenVertexArrays(1, &emptyVao_);
    waterGrid_ = std::make_unique<GpuMesh>(makeFlatGrid(24));
    blobQuad_ = std::make_unique<GpuMesh>(makeFlatGrid(1));
    setQuality(GraphicsQuality::High);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::setQuality(GraphicsQuality quality) {
    looks_ = looksFor(quality);
    // A map of one texel when there are no shadows, so the sampler always has a depth texture.
    int size = std::max(looks_.shadowMapSize, 1);
    if (!shadowMap_ || shadowMap_->size() != size) shadowMap_ = std::make_unique<ShadowMap>(size);
    if (looks_.viewScale >= 1.0f) scaled_.reset();
}

const GpuMesh& SceneRenderer::mesh(const MeshDraw& draw) {
    if (draw.group) {
        auto& slot = groups_[draw.group];
        if (!slot) slot = std::make_unique<GpuMesh>(bake(*draw.group));
        return *slot;
    }
    auto found = shapes_.find(draw.shape);
    if (found == shapes_.end())
        found = shapes_.emplace(draw.shape, std::make_unique<GpuMesh>(makePrimitive(draw.shape))).first;
    return *found->second;
}

const SceneRenderer::GroundEntry& SceneRenderer::ground(const GroundDraw& draw) {
    // Built once per terrain; a terrain of a newer scene at a reused address is rebuilt.
    auto owner = draw.owner.lock();
    GroundEntry& entry = grounds_[owner.get()];
    if (!entry.mesh || entry.owner.lock() != owner) {
        const TerrainGrid& source = *draw.grid;
        HeightGrid grid{source.resolution(), source.resolution(), source.size().x, source.size().z,
                        source.samples()};
        entry.owner = owner;
        entry.mesh = std::make_unique<GpuMesh>(buildTerrainMesh(grid));
        entry.heights = std::make_unique<HeightTexture>(grid.columns, grid.rows, grid.heights);
        entry.columns = grid.columns;
        entry.rows = grid.rows;
        entry.width = grid.width;
        entry.depth = grid.depth;
    }
    return entry;
}

void SceneRenderer::addMeshes(const std::vector<MeshDraw>& meshes) {
    for (const MeshDraw& draw : meshes) {
        const GpuMesh& m = mesh(draw);
        auto& into = draw.color.a < 255 ? world_.blended : world_.opaque;
        into.push_back({&m, instanceOf(draw.world, draw.color), transformed(draw.world, m.bounds())});
    }
}

void SceneRenderer::gather(const DrawFrame& frame) {
    world_.opaque.clear();
    world_.ground.clear();
    world_.blended.clear();
    world_.water.clear();
    world_.heights = nullptr;
    addMeshes(frame.meshes);
    for (const GroundDraw& draw : frame.grounds) {
        if (!draw.grid) continue;
        const GroundEntry& entry = ground(draw);
        world_.ground.push_back({entry.mesh.get(), instanceOf(draw.world, Color::white()),
                                 transformed(draw.world, entry.mesh->bounds())});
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

void SceneRenderer::drawRuns(const Pass& pass, const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        run.mesh->draw(pass.stream.buffer(), run.first, run.count);
        ++counts_.drawCalls;
        counts_.triangles += run.mesh->triangles() * run.count;
    }
}

std::optional<Mat4> SceneRenderer::drawShadows(const Lighting& light, Vec3 focus, const Mat4& viewProj) {
    if (looks_.shadowMapSize <= 0) return std::nullopt;
    Mat4 sunViewProj = mf::sunViewProj(light.sunDir, focus, kShadowReach, shadowMap_->size());
    // Only the part of the map the view can read is drawn (a few texels more for the filter and
    // the receivers' offset), and only what lies over that part can cast into it.
    constexpr int kMarginTexels = 8;
    const int size = shadowMap_->size();
    const MapWindow window = visibleWindow(sunViewProj, viewProj);
    auto texel = [size](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    const int x0 = std::max(0, static_cast<int>(std::floor(texel(window.x0))) - kMarginTexels);
    const int y0 = std::max(0, static_cast<int>(std::floor(texel(window.y0))) - kMarginTexels);
    const int x1 = std::min(size, static_cast<int>(std::ceil(texel(window.x1))) + kMarginTexels);
    const int y1 = std::min(size, static_cast<int>(std::ceil(texel(window.y1))) + kMarginTexels);
    Pass& pass = shadowPass_;
    pass.instances.clear();
    pass.opaque.clear();
    pass.ground.clear();
    if (!window.empty() && x1 > x0 && y1 > y0) {
        auto ndc = [size](int t) { return static_cast<float>(t) / static_cast<float>(size) * 2.0f - 1.0f; };
        const float nx0 = ndc(x0), nx1 = ndc(x1), ny0 = ndc(y0), ny1 = ndc(y1);
        // The part stretched over the whole clip square, so its frustum is the casters' column.
        Mat4 part;
        part.at(0, 0) = 2.0f / (nx1 - nx0);
        part.at(0, 3) = -(nx1 + nx0) / (nx1 - nx0);
        part.at(1, 1) = 2.0f / (ny1 - ny0);
        part.at(1, 3) = -(ny1 + ny0) / (ny1 - ny0);
        Frustum column(part * sunViewProj);
        Vec3 sunSide = focus + light.sunDir.normalized() * 100.0f;
        collect(world_.opaque, column, sunSide, false, pass, pass.opaque);
        collect(world_.ground, column, sunSide, false, pass, pass.ground);
        pass.stream.upload(pass.instances);
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    boundFramebuffer_ = static_cast<GLuint>(bound);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    shadowMap_->beginDrawing();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin parts and open shapes cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadow_->use();
    GlProgram::set(other_.shadowViewProj, sunViewProj);
    drawRuns(pass, pass.opaque);
    drawRuns(pass, pass.ground);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    return sunViewProj;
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
    GlProgram::setInt(u.detail, looks_.detail ? 1 : 0);
    if (sunViewProj) GlProgram::set(u.sunViewProj, *sunViewProj);
    shadowMap_->bindTexture(GL_TEXTURE0 + kShadowUnit);
}

void SceneRenderer::render(const DrawFrame& frame, Pass& pass, const Mat4& viewProj, Vec3 eye,
                           float fogDensity, float seconds, bool sky, std::optional<Mat4> sunViewProj,
                           Vec3 shadowFocus) {
    const Lighting& light = frame.lighting;
    Frustum frustum(viewProj);
    pass.instances.clear();
    collect(world_.opaque, frustum, eye, false, pass, pass.opaque);
    collect(world_.ground, frustum, eye, false, pass, pass.ground);
    collect(world_.water, frustum, eye, true, pass, pass.water);
    collect(world_.blended, frustum, eye, true, pass, pass.blended);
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
    for (const LitProgram* lit : {water_.get(), blob_.get(), groundProgram_.get(), lit_.get()})
        setScene(*lit, light, viewProj, eye, fogDensity, sunViewProj);
    drawRuns(pass, pass.opaque);
    groundProgram_->program.use();
    // Mud lines the shores: the ground near each water's edge (waters lie square to the world).
    float areas[4][4] = {};
    int count = 0;
    for (const Item& water : world_.water) {
        if (count == 4) break;
        const float* m = water.instance.model.m;
        areas[count][0] = m[12];
        areas[count][1] = m[14];
        areas[count][2] = 0.5f * std::hypot(m[0], m[2]);
        areas[count][3] = 0.5f * std::hypot(m[8], m[10]);
        ++count;
    }
    GlProgram::set(other_.groundWaterAreas, &areas[0][0], 4);
    GlProgram::setInt(other_.groundWaterCount, count);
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
    water_->program.use();
    GlProgram::set(other_.waterTime, seconds);
    constexpr int kHeightUnit = 2;
    GlProgram::setInt(other_.waterHeights, kHeightUnit);
    GlProgram::setInt(other_.waterHasHeights, world_.heights ? 1 : 0);
    if (world_.heights) {
        const GroundEntry& t = *world_.heights;
        const Vec3 origin = world_.heightsOrigin;
        t.heights->bind(GL_TEXTURE0 + kHeightUnit);
        GlProgram::set(other_.waterHeightArea, origin.x - t.width / 2, origin.z - t.depth / 2, t.width,
                       t.depth);
        GlProgram::set(other_.waterHeightGrid,
                       Vec3{static_cast<float>(t.columns), static_cast<float>(t.rows), origin.y});
    }
    drawRuns(pass, pass.water);
    lit_->program.use();
    drawRuns(pass, pass.blended);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::draw(const DrawFrame& frame, Viewport view) {
    counts_ = {};
    if (!frame.shot) return;  // nothing filmed yet: only the clear colour shows
    const CameraShot& shot = *frame.shot;
    gather(frame);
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
    std::optional<Mat4> sunViewProj = drawShadows(frame.lighting, focus, viewProj);
    glViewport(target.x, target.y, target.width, target.height);
    render(frame, viewPass_, viewProj, shot.eye, frame.lighting.fogDensity, shot.seconds, true, sunViewProj,
           focus);
    if (scaled) scaled_->stretchInto(static_cast<GLuint>(window), view.x, view.y, view.width, view.height);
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

void SceneRenderer::drawMinimap(const DrawFrame& frame, Viewport area) {
    if (!frame.map) return;
    const MapFrame& map = *frame.map;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glViewport(area.x, area.y, area.width, area.height);
    glClearColor(static_cast<float>(map.background.r) / 255.0f, static_cast<float>(map.background.g) / 255.0f,
                 static_cast<float>(map.background.b) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gather(frame);
    addMeshes(map.markers);
    render(frame, mapPass_, map.viewProj, map.centre + Vec3{0, 200, 0}, 0.0f, frame.seconds, false);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace mf
