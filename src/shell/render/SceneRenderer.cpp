#include "shell/render/SceneRenderer.h"

#include <algorithm>

#include "engine/physics/TerrainGrid.h"
#include "shell/render/Shaders.h"
#include "view/ModelLibrary.h"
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

}  // namespace

SceneRenderer::SceneUniforms::SceneUniforms(const GlProgram& program)
    : viewProj(program.location("uViewProj")),
      sunDir(program.location("uSunDir")),
      sunColor(program.location("uSunColor")),
      skyColor(program.location("uSkyColor")),
      groundColor(program.location("uGroundColor")),
      fogColor(program.location("uFogColor")),
      fogDensity(program.location("uFogDensity")),
      eye(program.location("uEye")) {}

SceneRenderer::SceneRenderer()
    : lit_(std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment)),
      water_(std::make_unique<GlProgram>("water", shaders::kWaterVertex, shaders::kWaterFragment)),
      sky_(std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      litUniforms_(*lit_),
      waterUniforms_(*water_),
      waterTime_(water_->location("uTime")),
      skyInvViewProj_(sky_->location("uInvViewProj")),
      skySunDir_(sky_->location("uSunDir")),
      skySkyColor_(sky_->location("uSkyColor")),
      skyFogColor_(sky_->location("uFogColor")) {
    glGenVertexArrays(1, &emptyVao_);
    waterGrid_ = std::make_unique<GpuMesh>(makeFlatGrid(24));
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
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

const GpuMesh& SceneRenderer::ground(const GroundDraw& draw) {
    // Built once per terrain; a terrain of a newer scene at a reused address is rebuilt.
    auto owner = draw.owner.lock();
    GroundEntry& entry = grounds_[owner.get()];
    if (!entry.mesh || entry.owner.lock() != owner) {
        const TerrainGrid& source = *draw.grid;
        HeightGrid grid{source.resolution(), source.resolution(), source.size().x, source.size().z,
                        source.samples()};
        entry.owner = owner;
        entry.mesh = std::make_unique<GpuMesh>(buildTerrainMesh(grid));
    }
    return *entry.mesh;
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
        if (draw.grid) batches.opaque[&ground(draw)].push_back(instanceOf(draw.world, Color::white()));
    }
    for (const WaterDraw& draw : frame.water) batches.water.push_back(instanceOf(draw.world, draw.color));
    return batches;
}

void SceneRenderer::render(const Batches& batches, const Lighting& light, const Mat4& viewProj, Vec3 eye,
                           float fogDensity, float seconds, bool sky) {
    if (sky) {
        glDisable(GL_DEPTH_TEST);
        sky_->use();
        GlProgram::set(skyInvViewProj_, inverse(viewProj));
        GlProgram::set(skySunDir_, light.sunDir);
        GlProgram::set(skySkyColor_, light.skyColor);
        GlProgram::set(skyFogColor_, light.fogColor);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the view mirrors our left-handed world (Mat4::lookAt)
    glDisable(GL_BLEND);
    for (auto [program, u] :
         {std::pair{lit_.get(), &litUniforms_}, std::pair{water_.get(), &waterUniforms_}}) {
        program->use();
        GlProgram::set(u->viewProj, viewProj);
        GlProgram::set(u->sunDir, light.sunDir);
        GlProgram::set(u->sunColor, light.sunColor);
        GlProgram::set(u->skyColor, light.skyColor);
        GlProgram::set(u->groundColor, light.groundColor);
        GlProgram::set(u->fogColor, light.fogColor);
        GlProgram::set(u->fogDensity, fogDensity);
        GlProgram::set(u->eye, eye);
    }
    lit_->use();
    for (const auto& [mesh, instances] : batches.opaque) mesh->draw(instances);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    water_->use();
    GlProgram::set(waterTime_, seconds);
    waterGrid_->draw(batches.water);
    lit_->use();
    for (const auto& [mesh, instances] : batches.blended) mesh->draw(instances);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::draw(const DrawFrame& frame, Viewport view) {
    if (!frame.shot) return;  // nothing filmed yet: only the clear colour shows
    glViewport(view.x, view.y, view.width, view.height);
    float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
    const CameraShot& shot = *frame.shot;
    render(batch(frame), frame.lighting, Mat4::perspective(shot.fov, aspect, 0.1f, 400.0f) * shot.view,
           shot.eye, frame.lighting.fogDensity, shot.seconds, true);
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
    render(batches, frame.lighting, map.viewProj, map.centre + Vec3{0, 200, 0}, 0.0f, frame.seconds, false);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace mf
