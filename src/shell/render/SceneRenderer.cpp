#include "shell/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/anim/RigAnimator.h"
#include "engine/physics/Terrain.h"
#include "platform/Component.h"
#include "shell/render/Shaders.h"
#include "view/FieldSnapshot.h"
#include "view/TerrainMesh.h"

namespace mf {

namespace {

constexpr Vec3 kSunDir{0.42f, 0.78f, 0.46f};
constexpr Vec3 kSunColor{0.85f, 0.78f, 0.66f};
constexpr Vec3 kSkyColor{0.42f, 0.58f, 0.8f};
constexpr Vec3 kGroundColor{0.3f, 0.26f, 0.2f};
constexpr Vec3 kFogColor{0.74f, 0.83f, 0.9f};
constexpr float kFogDensity = 0.0065f;

// The prey kinds' trigger tags: the minimap marks them.
bool isPreyTag(const std::string& tag) {
    for (const char* prey :
         {"man1", "swimmer", "hiphop", "tabi", "zebra", "stag", "horse", "chicken", "cow", "goat"}) {
        if (tag == prey) return true;
    }
    return false;
}

Component* componentNamed(const Node& node, std::string_view name) {
    for (const auto& component : node.components()) {
        if (name == component->componentName()) return component.get();
    }
    return nullptr;
}

void tintFrom(Color c, float out[4]) {
    out[0] = static_cast<float>(c.r) / 255.0f;
    out[1] = static_cast<float>(c.g) / 255.0f;
    out[2] = static_cast<float>(c.b) / 255.0f;
    out[3] = static_cast<float>(c.a) / 255.0f;
}

Vec3 normalizedSun() {
    return kSunDir.normalized();
}

// The inverse of a rigid pose or a projection: general 4x4 inverse by cofactors.
Mat4 inverse(const Mat4& a) {
    const float* m = a.m;
    Mat4 r;
    float* inv = r.m;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (std::abs(det) < 1e-12f) return Mat4::identity();
    for (float& v : r.m) v /= det;
    return r;
}

}  // namespace

Mat4 cameraView(const Node& camera, Vec3 eye) {
    return Mat4::lookAt(eye, eye + camera.transformDirection({0, 0, 1}),
                        camera.transformDirection({0, 1, 0}));
}

Mat4 minimapViewProj(Vec3 centre, float halfSpan) {
    return Mat4::orthographic(-halfSpan, halfSpan, -halfSpan, halfSpan, 0.5f, 400.0f) *
           Mat4::lookAt(centre + Vec3{0, 200, 0}, centre, {0, 0, 1});
}

struct SceneRenderer::Frame {
    std::map<const GpuMesh*, std::vector<MeshInstance>> opaque;
    std::map<const GpuMesh*, std::vector<MeshInstance>> blended;
    std::vector<MeshInstance> water;
    struct Camera {
        std::shared_ptr<Node> node;
        Vec3 eye;
        float fov = 60.0f;
        bool main = false;
    };
    std::optional<Camera> camera;
    std::optional<Vec3> player;
    Vec3 playerForward{0, 0, 1};
    std::vector<Vec3> prey;
    std::vector<const Terrain*> grounds;
};

SceneRenderer::SceneRenderer(std::filesystem::path modelFolder) : modelFolder_(std::move(modelFolder)) {
    lit_ = std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment);
    water_ = std::make_unique<GlProgram>("water", shaders::kWaterVertex, shaders::kWaterFragment);
    sky_ = std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    glGenVertexArrays(1, &emptyVao_);
    waterGrid_ = std::make_unique<GpuMesh>(makeFlatGrid(24));
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

const GpuMesh& SceneRenderer::primitive(const std::string& shape) {
    auto& slot = meshes_["shape:" + shape];
    if (!slot) slot = std::make_unique<GpuMesh>(makePrimitive(shape));
    return *slot;
}

const Model& SceneRenderer::model(const std::string& name) {
    auto found = models_.find(name);
    if (found != models_.end()) return found->second;
    return models_.emplace(name, loadModel(modelFolder_ / (name + ".json"))).first->second;
}

const GpuMesh& SceneRenderer::modelGroup(const std::string& name, const std::string& group) {
    auto& slot = meshes_["model:" + name + ":" + group];
    if (!slot) {
        // The group's parts baked into one mesh in the model's frame, drawn with one matrix.
        MeshData baked;
        for (const ModelPart& part : model(name).parts) {
            if (part.group != group) continue;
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
        slot = std::make_unique<GpuMesh>(baked);
    }
    return *slot;
}

void SceneRenderer::addMesh(Node& node, Component& mesh, const Mat4& display, Frame& frame) {
    FieldSnapshot fields(mesh);
    Color color = fields.color("color", Color::white());
    Vec3 size = fields.vec3("size", {1, 1, 1});
    Mat4 world = display * Mat4::pose(node.position(), node.eulerAngles(), {1, 1, 1});
    MeshInstance instance;
    tintFrom(color, instance.tint);
    auto& bucket = color.a < 255 ? frame.blended : frame.opaque;
    std::string modelName = fields.text("model");
    if (modelName.empty()) {
        instance.model = world * Mat4::scaling(size);
        bucket[&primitive(fields.text("shape"))].push_back(instance);
        return;
    }
    const Mat4 scaled = world * Mat4::scaling(size);
    const auto* animator = dynamic_cast<const RigAnimator*>(componentNamed(node, RigAnimator::kName));
    for (const std::string& group : groupsOf(modelName)) {
        instance.model = scaled;
        const bool posed = animator && std::find(animator->groups().begin(), animator->groups().end(),
                                                 group) != animator->groups().end();
        if (posed) {  // a group the rig leaves out stays at rest
            // The animator turns a group about its joint: where it meets the body.
            Pose pose = animator->groupPose(group);
            Vec3 joint = groupJoint(modelName, group);
            instance.model = scaled * Mat4::translation(joint + pose.offset) *
                             Mat4::rotationEuler(pose.rotation) * Mat4::translation(joint * -1.0f);
        }
        bucket[&modelGroup(modelName, group)].push_back(instance);
    }
}

const GpuMesh& SceneRenderer::terrain(const std::shared_ptr<Component>& component) {
    // Built once per terrain; a terrain of a newer scene at a reused address is rebuilt.
    TerrainEntry& entry = terrains_[component.get()];
    if (!entry.mesh || entry.owner.lock() != component) {
        const TerrainGrid& source = dynamic_cast<const Terrain&>(*component).grid();
        HeightGrid grid{source.resolution(), source.resolution(), source.size().x, source.size().z,
                        source.samples()};
        entry.owner = component;
        entry.mesh = std::make_unique<GpuMesh>(buildTerrainMesh(grid));
    }
    return *entry.mesh;
}

const std::vector<std::string>& SceneRenderer::groupsOf(const std::string& name) {
    auto& groups = groups_[name];
    if (groups.empty()) {
        for (const ModelPart& part : model(name).parts) {
            if (std::find(groups.begin(), groups.end(), part.group) == groups.end())
                groups.push_back(part.group);
        }
    }
    return groups;
}

Vec3 SceneRenderer::groupJoint(const std::string& name, const std::string& group) {
    auto [slot, fresh] = joints_.try_emplace(name + ":" + group);
    if (fresh) slot->second = jointOf(model(name), group);
    return slot->second;
}

void SceneRenderer::collect(const std::shared_ptr<Node>& node, const Mat4& display, float seconds,
                            Frame& frame) {
    if (!node || !node->activeSelf()) return;  // nothing hidden costs work
    Mat4 here = display;
    if (Component* animation = componentNamed(*node, "Animation")) {
        FieldSnapshot fields(*animation);
        if (fields.flag("enabled", false)) {
            // Display animations turn or lift the object about its own origin.
            std::string clip = fields.text("clip");
            Vec3 origin = node->position();
            Mat4 motion;
            if (clip == "spin") motion = Mat4::rotationEuler({0, seconds * 40.0f, 0});
            if (clip == "bob") motion = Mat4::translation({0, 0.15f * std::sin(seconds * 2.5f), 0});
            if (clip == "pulse") {
                float s = 1.0f + 0.04f * std::sin(seconds * 4.0f);
                motion = Mat4::scaling({s, s, s});
            }
            here = display * Mat4::translation(origin) * motion * Mat4::translation(origin * -1.0f);
        }
    }
    const std::string& tag = node->tag();
    if (tag == "Player" && !frame.player) {
        frame.player = here.transformPoint(node->position());
        frame.playerForward = node->transformDirection({0, 0, 1});
    } else if (isPreyTag(tag)) {
        frame.prey.push_back(here.transformPoint(node->position()));
    }
    for (const auto& component : node->components()) {
        std::string_view kind = component->componentName();
        if (kind == "Mesh") {
            addMesh(*node, *component, here, frame);
        } else if (kind == Terrain::kName) {
            MeshInstance instance;
            instance.model = here * Mat4::translation(node->position());  // level whatever the turn
            tintFrom(Color::white(), instance.tint);
            frame.opaque[&terrain(component)].push_back(instance);
            frame.grounds.push_back(static_cast<const Terrain*>(component.get()));
        } else if (kind == "Water") {
            FieldSnapshot fields(*component);
            Vec2 size = fields.vec2("size", {10, 10});
            MeshInstance instance;
            instance.model =
                here * Mat4::pose(node->position(), {0, node->eulerAngles().y, 0}, {size.x, 1, size.y});
            tintFrom(fields.color("color", Color{47, 111, 143, 192}), instance.tint);
            frame.water.push_back(instance);
        } else if (kind == "Camera") {
            FieldSnapshot fields(*component);
            bool main = fields.flag("main", false);
            if (!frame.camera || (main && !frame.camera->main)) {
                frame.camera = Frame::Camera{node, node->position(), fields.number("fov", 60.0f), main};
            }
        }
    }
    for (size_t i = 0; i < node->childCount(); ++i) collect(node->childNode(i), here, seconds, frame);
}

void SceneRenderer::render(const Frame& frame, const Mat4& viewProj, Vec3 eye, float fogDensity,
                           float seconds, bool sky) {
    Vec3 sun = normalizedSun();
    if (sky) {
        glDisable(GL_DEPTH_TEST);
        sky_->use();
        sky_->set("uInvViewProj", inverse(viewProj));
        sky_->set("uSunDir", sun);
        sky_->set("uSkyColor", kSkyColor);
        sky_->set("uFogColor", kFogColor);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the view mirrors our left-handed world (Mat4::lookAt)
    glDisable(GL_BLEND);
    for (const GlProgram* program : {lit_.get(), water_.get()}) {
        program->use();
        program->set("uViewProj", viewProj);
        program->set("uSunDir", sun);
        program->set("uSunColor", kSunColor);
        program->set("uSkyColor", kSkyColor);
        program->set("uGroundColor", kGroundColor);
        program->set("uFogColor", kFogColor);
        program->set("uFogDensity", fogDensity);
        program->set("uEye", eye);
    }
    lit_->use();
    for (const auto& [mesh, instances] : frame.opaque) mesh->draw(instances);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    water_->use();
    water_->set("uTime", seconds);
    waterGrid_->draw(frame.water);
    lit_->use();
    for (const auto& [mesh, instances] : frame.blended) mesh->draw(instances);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::draw(const std::vector<std::shared_ptr<Node>>& roots, Viewport view, float seconds) {
    Frame frame;
    for (const auto& root : roots) collect(root, Mat4::identity(), seconds, frame);
    glViewport(view.x, view.y, view.width, view.height);
    float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
    if (frame.camera) {
        Frame::Camera cam = *frame.camera;
        // The follow rig keeps its distance, not its footing: a camera behind a hill would
        // film the inside of it, so the view is lifted clear of the ground.
        constexpr float kClearance = 0.6f;
        for (const Terrain* ground : frame.grounds) {
            cam.eye.y = std::max(cam.eye.y, ground->heightAt(cam.eye.x, cam.eye.z) + kClearance);
        }
        backdrop_ = Backdrop{cam.node, cameraView(*cam.node, cam.eye), cam.eye, cam.fov, seconds};
    } else if (!backdrop_ || backdrop_->camera.expired() || backdrop_->camera.lock()->destroyed()) {
        // No camera, and none of this scene filmed before: only the clear colour shows.
        backdrop_.reset();
        filmed_ = false;
        return;
    }
    // With the camera hidden (the game paused or over) the level stays as it was last
    // seen, still water included, behind the panels.
    filmed_ = true;
    const Backdrop& shot = *backdrop_;
    float time = frame.camera ? seconds : shot.seconds;
    render(frame, Mat4::perspective(shot.fov, aspect, 0.1f, 400.0f) * shot.view, shot.eye, kFogDensity, time,
           true);
}

void SceneRenderer::drawMinimap(const std::vector<std::shared_ptr<Node>>& roots, Viewport area,
                                float seconds) {
    Frame frame;
    for (const auto& root : roots) collect(root, Mat4::identity(), seconds, frame);
    Vec3 centre = frame.player.value_or(Vec3{});
    constexpr float kHalfSpan = 30.0f;
    // Straight down, the player's surroundings, north (+z) at the top.
    Mat4 viewProj = minimapViewProj(centre, kHalfSpan);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glViewport(area.x, area.y, area.width, area.height);
    glClearColor(0.2f, 0.32f, 0.22f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Markers above everything: red for prey, yellow for the player, pointing its way.
    Frame markers = std::move(frame);
    const GpuMesh& dot = primitive("cylinder");
    const GpuMesh& arrow = primitive("cone");
    for (Vec3 p : markers.prey) {
        MeshInstance m;
        m.model = Mat4::pose({p.x, 150, p.z}, {}, {2.6f, 0.5f, 2.6f});
        tintFrom(Color{230, 50, 40, 255}, m.tint);
        markers.opaque[&dot].push_back(m);
    }
    if (markers.player) {
        float yaw = std::atan2(markers.playerForward.x, markers.playerForward.z) * 180.0f / 3.14159265f;
        MeshInstance m;
        m.model = Mat4::pose({centre.x, 160, centre.z}, {90, yaw, 0}, {2.8f, 4.0f, 0.6f});
        tintFrom(Color{255, 220, 40, 255}, m.tint);
        markers.opaque[&arrow].push_back(m);
    }
    render(markers, viewProj, centre + Vec3{0, 200, 0}, 0.0f, seconds, false);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace mf
