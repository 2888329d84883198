#include "view/FrameExtractor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/anim/RigAnimator.h"
#include "engine/core/Animation.h"
#include "engine/core/Button.h"
#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Image.h"
#include "engine/core/InputButton.h"
#include "engine/core/KeyHint.h"
#include "engine/core/LowFillWarning.h"
#include "engine/core/MapMarker.h"
#include "engine/core/Mesh.h"
#include "engine/core/MiniMap.h"
#include "engine/core/ModalPanels.h"
#include "engine/core/Panel.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneNode.h"
#include "engine/core/ShowWhenSet.h"
#include "engine/core/Stick.h"
#include "engine/core/Text.h"
#include "engine/core/Water.h"
#include "engine/physics/Terrain.h"
#include "view/BiteReach.h"
#include "view/LineOfSight.h"
#include "view/WindowCover.h"

namespace mf {

namespace {

// The component as a T, or nullptr. Its name is checked first, which is cheap, so most
// components cost no cast.
template <class T>
const T* as(const Component& component) {
    if (std::strcmp(component.componentName(), T::kName) != 0) return nullptr;
    return dynamic_cast<const T*>(&component);
}

// The first component of each kind the frame reads from one object.
struct Parts {
    const Animation* animation = nullptr;
    const Rect* rect = nullptr;
    const Panel* panel = nullptr;
    const Image* image = nullptr;
    const Button* button = nullptr;
    const InputButton* control = nullptr;
    const Text* text = nullptr;
    const KeyHint* hint = nullptr;
    const Stick* stick = nullptr;
    const Canvas* canvas = nullptr;
    const MiniMap* map = nullptr;
    const MapMarker* marker = nullptr;
    const RigAnimator* rig = nullptr;
    const LowFillWarning* warning = nullptr;
    const ShowWhenSet* gate = nullptr;

    explicit Parts(const SceneNode& node) {
        for (const auto& component : node.components()) {
            const Component& c = *component;
            // A component is of one kind: the search stops at it.
            first(animation, c) || first(rect, c) || first(panel, c) || first(image, c) || first(button, c) ||
                first(control, c) || first(text, c) || first(hint, c) || first(stick, c) ||
                first(canvas, c) || first(map, c) || first(marker, c) || first(rig, c) || first(warning, c) ||
                first(gate, c);
        }
    }

private:
    // Whether the component is a T; the first one fills the slot.
    template <class T>
    static bool first(const T*& slot, const Component& component) {
        const T* typed = as<T>(component);
        if (typed && !slot) slot = typed;
        return typed != nullptr;
    }
};

UiPoint point(Vec2 v) {
    return {v.x, v.y};
}

TextAlign alignOf(const std::string& align) {
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    return TextAlign::Center;
}

// Where the game's display animation has turned, lifted or swollen an object about its origin.
Mat4 displayMotion(const Animation& animation, Vec3 origin, float seconds) {
    Mat4 motion;
    if (animation.clip() == "spin") motion = Mat4::rotationEuler({0, seconds * 40.0f, 0});
    if (animation.clip() == "bob") motion = Mat4::translation({0, 0.15f * std::sin(seconds * 2.5f), 0});
    if (animation.clip() == "pulse") {
        float s = 1.0f + 0.04f * std::sin(seconds * 4.0f);
        motion = Mat4::scaling({s, s, s});
    }
    return Mat4::translation(origin) * motion * Mat4::translation(origin * -1.0f);
}

// The same animations on a panel, in reference pixels.
UiRect displayMotion(const Animation& animation, UiRect rect, float seconds) {
    if (animation.clip() == "bob") rect.y += 6.0f * std::sin(seconds * 3.0f);
    if (animation.clip() == "pulse" || animation.clip() == "spin") {
        float s = 1.0f + 0.06f * std::sin(seconds * 5.0f);
        rect = {rect.x + rect.w * (1 - s) / 2, rect.y + rect.h * (1 - s) / 2, rect.w * s, rect.h * s};
    }
    return rect;
}

// Whether any part of a piece is a box: built things (huts, fences) stay upright and true.
bool builtOfBoxes(const SceneNode& node) {
    for (const auto& component : node.components()) {
        if (const auto* mesh = as<Mesh>(*component); mesh && mesh->shape() == "box") return true;
    }
    for (const auto& child : node.children()) {
        if (builtOfBoxes(*child)) return true;
    }
    return false;
}

bool setOnGround(const SceneNode& node) {
    for (const auto& component : node.components()) {
        if (std::strcmp(component->componentName(), "SnapToGround") == 0) return true;
    }
    return false;
}

// A piece of scenery set on the ground gets its own size, lean and colour from where it
// stands, the same every frame and run: no two trees or rocks alike. Only the picture
// changes; what it blocks stays where the level put it.
Mat4 sceneryVariation(const SceneNode& node, Vec3& shade) {
    Vec3 at = node.position();
    auto hash = [&](uint32_t salt) {
        uint32_t h = static_cast<uint32_t>(std::lround(at.x * 97.0f)) * 73856093u ^
                     static_cast<uint32_t>(std::lround(at.z * 89.0f)) * 19349663u ^ salt * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xFFFFu) / 65535.0f * 2.0f - 1.0f;  // -1..1
    };
    shade = Vec3{shade.x * (1.0f + 0.08f * hash(1)), shade.y * (1.0f + 0.1f * hash(2)),
                 shade.z * (1.0f + 0.08f * hash(3))};
    if (builtOfBoxes(node)) return Mat4::identity();
    float scale = 1.0f + 0.18f * hash(4);
    Vec3 lean{5.0f * hash(5), 0.0f, 5.0f * hash(6)};
    return Mat4::translation(at) * Mat4::rotationEuler(lean) * Mat4::scaling({scale, scale, scale}) *
           Mat4::translation(at * -1.0f);
}

Color shaded(Color c, Vec3 shade) {
    auto channel = [](uint8_t v, float f) {
        return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
    };
    return {channel(c.r, shade.x), channel(c.g, shade.y), channel(c.b, shade.z), c.a};
}

}  // namespace

struct FrameExtractor::Walk {
    DrawFrame frame;
    const UiCanvas& canvas;
    struct Film {
        std::shared_ptr<const SceneNode> node;
        Vec3 eye;
        float fov = 60.0f;
        bool main = false;
    };
    std::optional<Film> camera;
    std::vector<const Terrain*> terrains;
    struct Marker {
        const MapMarker* marker;
        Vec3 at;
        Vec3 forward;
    };
    std::vector<Marker> markers;
    const MiniMap* map = nullptr;
    Vec3 shade{1, 1, 1};  // the colour variation of the scenery piece being walked
    // The modal panel that holds the buttons of the root being read, once a button asks.
    std::optional<const Node*> cover;
    std::optional<Marker> crocodile{};  // the player's object: where it is and faces
    std::vector<Vec3> prey{};
};

DrawFrame FrameExtractor::extract(const std::vector<std::shared_ptr<SceneNode>>& roots,
                                  const UiCanvas& canvas, float seconds) {
    Walk walk{DrawFrame{}, canvas, std::nullopt, {}, {}, nullptr, {1, 1, 1}, std::nullopt};
    walk.frame.seconds = seconds;
    walk.frame.panels.pixelsPerUnit = canvas.pixelsPerUnit;
    for (const auto& root : roots) {
        walk.cover.reset();
        if (root) visit(root, Mat4::identity(), std::nullopt, -1, -1, walk);
    }
    film(walk);
    for (const Walk::Marker& m : walk.markers) {
        if (m.marker->follow()) {
            walk.frame.focus = m.at;
            break;
        }
    }
    mapOut(walk);
    clearLineOfSight(walk.frame);
    if (walk.crocodile) {
        if (auto reached = preyInReach(walk.crocodile->at, walk.crocodile->forward, walk.prey))
            walk.frame.biteTarget = walk.prey.at(*reached);
    }
    DrawFrame& frame = walk.frame;
    frame.cover = windowCover(frame.panels, walk.canvas.window.scaled(frame.panels.pixelsPerUnit));
    if (frame.cover) {
        // Nothing of the world shows through an opaque cover (a loading panel): none of it
        // is drawn, so a loading screen costs what its panel does. The shot is kept for after.
        frame.shot.reset();
        frame.meshes.clear();
        frame.grounds.clear();
        frame.water.clear();
        frame.standing.clear();
        frame.biteTarget.reset();
    }
    return std::move(frame);
}

void FrameExtractor::visit(const std::shared_ptr<SceneNode>& node, const Mat4& display,
                           const std::optional<UiRect>& panelParent, int button, int control, Walk& walk) {
    if (!node->activeSelf()) return;  // nothing hidden costs work, and a hidden panel hides its children
    const Parts parts(*node);
    if (parts.gate && !parts.gate->set()) return;
    DrawFrame& frame = walk.frame;
    const float seconds = frame.seconds;
    const bool animated = parts.animation && parts.animation->enabled();

    Mat4 here = animated ? display * displayMotion(*parts.animation, node->position(), seconds) : display;
    const Vec3 outerShade = walk.shade;
    if (setOnGround(*node)) here = here * sceneryVariation(*node, walk.shade);
    if (parts.marker) {
        walk.markers.push_back(
            {parts.marker, here.transformPoint(node->position()), node->transformDirection({0, 0, 1})});
    }
    if (node->tag() == "Player" && !walk.crocodile) {
        walk.crocodile = Walk::Marker{nullptr, node->position(), node->transformDirection({0, 0, 1})};
    }
    // The wandering behaviour sits on each prey's root: that is where the prey stands.
    if (std::any_of(node->components().begin(), node->components().end(),
                    [](const auto& c) { return std::strcmp(c->componentName(), "Prey") == 0; })) {
        walk.prey.push_back(node->position());
    }
    for (const auto& component : node->components()) {
        if (const auto* mesh = as<Mesh>(*component)) {
            addMesh(*node, *mesh, parts.rig, here, walk.shade, frame);
        } else if (const auto* ground = as<Terrain>(*component)) {
            // Level whatever the object's turn.
            frame.grounds.push_back({&ground->grid(), component, here * Mat4::translation(node->position())});
            walk.terrains.push_back(ground);
        } else if (const auto* water = as<Water>(*component)) {
            Vec2 size = water->size();
            frame.water.push_back(
                {here * Mat4::pose(node->position(), {0, node->eulerAngles().y, 0}, {size.x, 1, size.y}),
                 water->color()});
        } else if (const auto* camera = as<Camera>(*component)) {
            if (!walk.camera || (camera->isMain() && !walk.camera->main))
                walk.camera = Walk::Film{node, node->position(), camera->fov(), camera->isMain()};
        }
    }

    std::optional<UiRect> rect = panelParent;
    if (!rect && parts.canvas) rect = walk.canvas.bounds;
    if (rect) {
        if (parts.rect) {
            rect = placeRect(*rect, {point(parts.rect->anchor()), point(parts.rect->pivot()),
                                     point(parts.rect->offset()), point(parts.rect->size())});
        }
        if (animated) rect = displayMotion(*parts.animation, *rect, seconds);
        PanelFrame& panels = frame.panels;
        const float ppu = walk.canvas.pixelsPerUnit;
        const UiRect screen = rect->scaled(ppu);
        auto paint = [&](PanelPaint::Kind kind) -> PanelPaint& {
            PanelPaint& p = panels.paints.emplace_back();
            p.kind = kind;
            p.rect = screen;
            p.id = node->id();
            return p;
        };
        auto solid = [&] { panels.solids.push_back({screen, button, control}); };
        if (parts.map) {
            panels.minimap = screen;
            walk.map = parts.map;
        }
        if (parts.control) {
            control = static_cast<int>(panels.controls.size());
            panels.controls.push_back({node, screen, parts.control->action()});
        }
        if (!touchControls_ && (parts.control || parts.stick)) {
            PanelPaint& hint = paint(PanelPaint::Kind::TouchHint);
            hint.textSize = 22.0f * ppu;
            if (parts.stick) {
                panels.stick = screen;
                hint.text = "move";
                hint.detail = "Steer";
            } else {
                hint.text = parts.control->action();
                hint.detail = hint.text == "jump" ? "Jump" : "Crouch";
            }
            for (const auto& child : node->children()) visit(child, here, rect, button, control, walk);
            return;
        }
        if (parts.panel && (parts.panel->modal() || parts.panel->cover())) {
            // Over the whole window: a dim under a modal panel, or the covering panel itself.
            const UiRect whole = walk.canvas.window.scaled(ppu);
            PanelPaint& backdrop = paint(PanelPaint::Kind::Fill);
            backdrop.rect = whole;
            backdrop.color = parts.panel->cover() ? parts.panel->color() : Color{0, 0, 0, 110};
            panels.solids.push_back({whole, -1, -1});
        }
        if (parts.panel && !parts.panel->cover()) {
            paint(PanelPaint::Kind::Fill).color = parts.panel->color();
            solid();
        }
        if (parts.image) {
            PanelPaint& bar = paint(PanelPaint::Kind::Bar);
            bar.color = parts.image->color();
            bar.fill = std::clamp(parts.image->fill(), 0.0f, 1.0f);
            bar.warn = parts.warning && parts.warning->low(bar.fill);
            solid();
        }
        if (parts.button) {
            // Beneath a modal panel a button is neither hit, focused nor lit.
            if (!walk.cover) walk.cover = ModalPanels::top(ModalPanels::root(*node));
            const bool pressable = ModalPanels::pressable(*node, *walk.cover);
            if (pressable) {
                button = static_cast<int>(panels.buttons.size());
                panels.buttons.push_back({node, screen, parts.button->shortcut(), parts.button->hint()});
            }
            PanelPaint& face = paint(PanelPaint::Kind::Button);
            face.ownPanel = parts.panel != nullptr;
            face.pressable = pressable;
            solid();
            if (!parts.button->label().empty()) {
                PanelPaint& caption = paint(PanelPaint::Kind::Caption);
                caption.text = parts.button->label();
                caption.textSize = 24.0f * ppu;
            }
            // A button its key cannot press shows no key: Esc under a modal panel is the panel's.
            if (pressable && !parts.button->shortcut().empty())
                paint(PanelPaint::Kind::KeyCap).text = parts.button->shortcut();
        }
        if (parts.control) {
            paint(PanelPaint::Kind::Control);
            solid();
        }
        if (parts.text && !parts.text->text().empty()) {
            PanelPaint& label = paint(PanelPaint::Kind::Label);
            label.text = parts.text->text();
            label.color = parts.text->color();
            label.textSize = parts.text->size() * ppu;
            label.align = alignOf(parts.text->align());
        }
        if (parts.control) paint(PanelPaint::Kind::KeyCap).text = parts.control->action();
        if (parts.hint) paint(PanelPaint::Kind::KeyHint).text = parts.hint->actions();
        if (parts.stick) {
            panels.stick = screen;
            paint(PanelPaint::Kind::Stick);
            panels.solids.push_back({screen, -1, -1, true});
        }
    }
    for (const auto& child : node->children()) visit(child, here, rect, button, control, walk);
    walk.shade = outerShade;
}

Vec3 FrameExtractor::footprintOf(const std::string& model) {
    auto [slot, fresh] = footprints_.try_emplace(model);
    if (fresh) {
        // The largest reach of the model's parts to each side, from its origin.
        for (const ModelGroup& group : models_.groups(model)) {
            for (const ModelPart& part : group.parts) {
                slot->second.x = std::max(slot->second.x, std::abs(part.position.x) + part.size.x * 0.5f);
                slot->second.z = std::max(slot->second.z, std::abs(part.position.z) + part.size.z * 0.5f);
            }
        }
    }
    return slot->second;
}

void FrameExtractor::addMesh(const SceneNode& node, const Mesh& mesh, const RigAnimator* animator,
                             const Mat4& display, Vec3 shade, DrawFrame& frame) {
    const Mat4 scaled = display * Mat4::pose(node.position(), node.eulerAngles(), mesh.size());
    if (mesh.model().empty()) {
        frame.meshes.push_back({mesh.shape(), nullptr, scaled, shaded(mesh.color(), shade)});
        return;
    }
    const Vec3 foot = footprintOf(mesh.model());
    // The soft shadow turns as the model is shown, with the display's own turn (the carousel's
    // spin) and not only the object's.
    const Vec3 ahead = (display * Mat4::rotationEuler(node.eulerAngles())).transformDirection({0, 0, 1});
    const float yaw = ahead.x * ahead.x + ahead.z * ahead.z > 1e-8f
                          ? std::atan2(ahead.x, ahead.z) * 180.0f / std::numbers::pi_v<float>
                          : node.eulerAngles().y;  // facing straight up or down: its own turn
    frame.standing.push_back({display.transformPoint(node.position()), yaw, foot.x * std::abs(mesh.size().x),
                              foot.z * std::abs(mesh.size().z)});
    for (const ModelGroup& group : models_.groups(mesh.model())) {
        Mat4 world = scaled;
        const bool posed = animator && std::find(animator->groups().begin(), animator->groups().end(),
                                                 group.name) != animator->groups().end();
        if (posed) {  // a group the rig leaves out stays at rest
            // The animator turns a group about its joint: where it meets the body.
            Pose pose = animator->groupPose(group.name);
            world = scaled * Mat4::translation(group.joint + pose.offset) *
                    Mat4::rotationEuler(pose.rotation) * Mat4::translation(group.joint * -1.0f);
        }
        frame.meshes.push_back({{}, &group, world, mesh.color()});
    }
}

void FrameExtractor::film(Walk& walk) {
    if (walk.camera) {
        Walk::Film cam = *walk.camera;
        // The follow rig keeps its distance, not its footing: a camera behind a hill would
        // film the inside of it, so the view is lifted clear of the ground.
        constexpr float kClearance = 0.6f;
        for (const Terrain* ground : walk.terrains)
            cam.eye.y = std::max(cam.eye.y, ground->heightAt(cam.eye.x, cam.eye.z) + kClearance);
        backdrop_ = Backdrop{cam.node,
                             {cameraView(*cam.node, cam.eye), cam.eye,
                              cam.node->transformDirection({0, 0, 1}), cam.fov, walk.frame.seconds}};
    } else if (backdrop_) {
        // No camera shown: the level stays as it was last seen, unless its scene is gone.
        auto camera = backdrop_->camera.lock();
        if (!camera || camera->destroyed()) backdrop_.reset();
    }
    if (backdrop_) walk.frame.shot = backdrop_->shot;
}

void FrameExtractor::mapOut(Walk& walk) {
    DrawFrame& frame = walk.frame;
    if (!walk.map || !frame.panels.minimap) return;
    MapFrame map;
    map.rect = *frame.panels.minimap;
    map.radius = walk.map->radius();
    map.background = walk.map->background();
    auto followed = std::find_if(walk.markers.begin(), walk.markers.end(),
                                 [](const Walk::Marker& m) { return m.marker->follow(); });
    const Vec3 up = frame.shot ? frame.shot->forward : Vec3{0, 0, 1};
    if (followed != walk.markers.end()) {
        map.centre = followed->at;
        // The level's ground is the one the followed marker stands over.
        for (const GroundDraw& ground : frame.grounds) {
            const Vec3 middle = ground.world.transformPoint({});
            const Vec3 size = ground.grid->size();
            const GroundArea area{middle.x, middle.z, size.x / 2, size.z / 2};
            if (std::abs(map.centre.x - area.x) <= area.halfX &&
                std::abs(map.centre.z - area.z) <= area.halfZ) {
                map.centre = minimapCentre(map.centre, area, map.radius, up);
                break;
            }
        }
    }
    map.viewProj = minimapViewProj(map.centre, map.radius, up);
    // Markers float above the world, arrows over dots.
    for (const Walk::Marker& m : walk.markers) {
        Vec2 size = m.marker->size();
        if (m.marker->arrow()) {
            float yaw = std::atan2(m.forward.x, m.forward.z) * 180.0f / 3.14159265f;
            map.markers.push_back({"cone", nullptr,
                                   Mat4::pose({m.at.x, 160, m.at.z}, {90, yaw, 0}, {size.x, size.y, 0.6f}),
                                   m.marker->color()});
        } else {
            map.markers.push_back({"cylinder", nullptr,
                                   Mat4::pose({m.at.x, 150, m.at.z}, {}, {size.x, 0.5f, size.y}),
                                   m.marker->color()});
        }
    }
    frame.map = std::move(map);
}

}  // namespace mf
