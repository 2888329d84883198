#include "shell/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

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

SceneRenderer::SceneRenderer()
    : lit_(std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment)),
      water_(std::make_unique<GlProgram>("water", shaders::kWaterVertex, shaders::kWaterFragment)),
      sky_(std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      groundProgram_(std::make_unique<GlProgram>("ground", shaders::kLitVertex, shaders::kTerrainFragment)),
      shadow_(std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment)),
      blob_(std::make_unique<GlProgram>("blob", shaders::kBlobVertex, shaders::kBlobFragment)) {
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
}

const GpuMesh& SceneRenderer::mesh(const MeshDraw& draw) {
    if (draw.group) {
        auto& slot = groups_[draw.group];
        if (!slot) slot = std::make_unique<GpuMesh>(bake(*draw.group));
        return *slot;
    }
    auto& slot = shapes_[draw.shape];
    if (!slot) slot = std::make_unique<GpuMesh>(makePrimitive(draw.shape));
    return *slot;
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

void SceneRenderer::sortMeshes(const std::vector<MeshDraw>& meshes, Batches& into) {
    for (const MeshDraw& draw : meshes) {
        auto& bucket = draw.color.a < 255 ? into.blended : into.opaque;
        bucket[&mesh(draw)].push_back(instanceOf(draw.world, draw.color));
    }
}

SceneRenderer::Batches SceneRenderer::batch(const DrawFrame& frame) {
    Batches batches;
    sortMeshes(frame.meshes, batches);
    for (const GroundDraw& draw : frame.grounds) {
        if (!draw.grid) continue;
        const GroundEntry& entry = ground(draw);
        batches.ground[entry.mesh.get()].push_back(instanceOf(draw.world, Color::white()));
        if (!batches.heights) {
            batches.heights = &entry;
            batches.heightsOrigin = draw.world.transformPoint({0, 0, 0});
        }
    }
    for (const WaterDraw& draw : frame.water) batches.water.push_back(instanceOf(draw.world, draw.color));
    return batches;
}

std::optional<Mat4> SceneRenderer::drawShadows(const Batches& batches, const Lighting& light, Vec3 focus) {
    if (looks_.shadowMapSize <= 0) return std::nullopt;
    Mat4 sunViewProj = mf::sunViewProj(light.sunDir, focus, kShadowReach, shadowMap_->size());
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    boundFramebuffer_ = static_cast<GLuint>(bound);
    shadowMap_->beginDrawing();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin parts and open shapes cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadow_->use();
    GlProgram::set(shadow_->location("uViewProj"), sunViewProj);
    for (const auto& [mesh, instances] : batches.opaque) mesh->draw(instances);
    for (const auto& [mesh, instances] : batches.ground) mesh->draw(instances);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    return sunViewProj;
}

void SceneRenderer::drawBlobs(const DrawFrame& frame, std::optional<Vec3> shadowFocus) {
    // Under what the map leaves out (everything at low quality, far things, small things its
    // texels miss), a soft dark patch on the ground keeps it from floating.
    constexpr float kSmall = 0.45f;
    std::vector<MeshInstance> blobs;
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
        m.tint[0] = m.tint[1] = m.tint[2] = 0.05f;
        m.tint[3] = 0.45f;
        blobs.push_back(m);
    }
    if (blobs.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    blob_->use();
    blobQuad_->draw(blobs);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::setScene(const GlProgram& program, const Lighting& light, const Mat4& viewProj, Vec3 eye,
                             float fogDensity, const std::optional<Mat4>& sunViewProj) {
    constexpr int kShadowUnit = 1;
    program.use();
    GlProgram::set(program.location("uViewProj"), viewProj);
    GlProgram::set(program.location("uSunDir"), light.sunDir);
    GlProgram::set(program.location("uSunColor"), light.sunColor);
    GlProgram::set(program.location("uSkyColor"), light.skyColor);
    GlProgram::set(program.location("uGroundColor"), light.groundColor);
    GlProgram::set(program.location("uFogColor"), light.fogColor);
    GlProgram::set(program.location("uFogDensity"), fogDensity);
    GlProgram::set(program.location("uEye"), eye);
    GlProgram::setInt(program.location("uShadowMap"), kShadowUnit);
    GlProgram::setInt(program.location("uShadowTaps"), sunViewProj ? looks_.shadowTaps : 0);
    GlProgram::set(program.location("uShadowTexel"), 1.0f / static_cast<float>(shadowMap_->size()));
    GlProgram::setInt(program.location("uDetail"), looks_.detail ? 1 : 0);
    if (sunViewProj) GlProgram::set(program.location("uSunViewProj"), *sunViewProj);
    shadowMap_->bindTexture(GL_TEXTURE0 + kShadowUnit);
}

void SceneRenderer::render(const DrawFrame& frame, const Batches& batches, const Mat4& viewProj, Vec3 eye,
                           float fogDensity, float seconds, bool sky, std::optional<Mat4> sunViewProj,
                           Vec3 shadowFocus) {
    const Lighting& light = frame.lighting;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the view mirrors our left-handed world (Mat4::lookAt)
    glDisable(GL_BLEND);
    for (const GlProgram* program : {water_.get(), blob_.get(), groundProgram_.get(), lit_.get()})
        setScene(*program, light, viewProj, eye, fogDensity, sunViewProj);
    for (const auto& [mesh, instances] : batches.opaque) mesh->draw(instances);
    groundProgram_->use();
    // Mud lines the shores: the ground near each water's edge (waters lie square to the world).
    float areas[4][4] = {};
    int count = 0;
    for (const MeshInstance& water : batches.water) {
        if (count == 4) break;
        const float* m = water.model.m;
        areas[count][0] = m[12];
        areas[count][1] = m[14];
        areas[count][2] = 0.5f * std::hypot(m[0], m[2]);
        areas[count][3] = 0.5f * std::hypot(m[8], m[10]);
        ++count;
    }
    GlProgram::set(groundProgram_->location("uWaterAreas"), &areas[0][0], 4);
    GlProgram::setInt(groundProgram_->location("uWaterCount"), count);
    for (const auto& [mesh, instances] : batches.ground) mesh->draw(instances);
    if (sky) {
        // Last of the opaque work, at the far plane: only where nothing else was drawn.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);  // one screen-wide triangle, wound its own way
        sky_->use();
        GlProgram::set(sky_->location("uInvViewProj"), inverse(viewProj));
        GlProgram::set(sky_->location("uSunDir"), light.sunDir);
        GlProgram::set(sky_->location("uSkyColor"), light.skyColor);
        GlProgram::set(sky_->location("uFogColor"), light.fogColor);
        GlProgram::set(sky_->location("uGroundColor"), light.groundColor);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (sky) drawBlobs(frame, sunViewProj ? std::optional<Vec3>(shadowFocus) : std::nullopt);
    water_->use();
    GlProgram::set(water_->location("uTime"), seconds);
    constexpr int kHeightUnit = 2;
    GlProgram::setInt(water_->location("uHeights"), kHeightUnit);
    GlProgram::setInt(water_->location("uHasHeights"), batches.heights ? 1 : 0);
    if (batches.heights) {
        const GroundEntry& t = *batches.heights;
        t.heights->bind(GL_TEXTURE0 + kHeightUnit);
        GlProgram::set(water_->location("uHeightArea"), batches.heightsOrigin.x - t.width / 2,
                       batches.heightsOrigin.z - t.depth / 2, t.width, t.depth);
        GlProgram::set(
            water_->location("uHeightGrid"),
            Vec3{static_cast<float>(t.columns), static_cast<float>(t.rows), batches.heightsOrigin.y});
    }
    waterGrid_->draw(batches.water);
    lit_->use();
    for (const auto& [mesh, instances] : batches.blended) mesh->draw(instances);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::draw(const DrawFrame& frame, Viewport view) {
    if (!frame.shot) return;  // nothing filmed yet: only the clear colour shows
    const CameraShot& shot = *frame.shot;
    Batches batches = batch(frame);
    // The map follows the crocodile; without one (the menus) it covers what the camera faces.
    Vec3 focus = frame.focus.value_or(shot.eye + shot.forward * (kShadowReach * 0.6f));
    std::optional<Mat4> sunViewProj = drawShadows(batches, frame.lighting, focus);
    glViewport(view.x, view.y, view.width, view.height);
    float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
    render(frame, batches, Mat4::perspective(shot.fov, aspect, 0.1f, 400.0f) * shot.view, shot.eye,
           frame.lighting.fogDensity, shot.seconds, true, sunViewProj, focus);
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
    Batches batches = batch(frame);
    sortMeshes(map.markers, batches);
    render(frame, batches, map.viewProj, map.centre + Vec3{0, 200, 0}, 0.0f, frame.seconds, false);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace mf
