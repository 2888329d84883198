#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Node.h"
#include "view/Mat4.h"
#include "view/UiLayout.h"

namespace mf {

class Component;
class TerrainGrid;
struct ModelGroup;

// One mesh to draw: a plain shape (`shape`) or one group of a model's parts (`group`).
struct MeshDraw {
    std::string shape;
    const ModelGroup* group = nullptr;
    Mat4 world;
    Color color = Color::white();
};

// A terrain's ground; `owner` tells a terrain of a newer scene at a reused address apart.
struct GroundDraw {
    const TerrainGrid* grid = nullptr;
    std::weak_ptr<const Component> owner;
    Mat4 world;
};

// A water surface: the unit grid stretched over its size.
struct WaterDraw {
    Mat4 world;
    Color color;
};

// The light every view shares: a late-morning sun, low enough for long shadows and in view
// when the camera looks north; the sky and the ground's bounce; fog into the horizon's haze.
struct Lighting {
    Vec3 sunDir = Vec3{0.45f, 0.6f, 0.62f}.normalized();
    Vec3 sunColor{1.0f, 0.9f, 0.74f};
    Vec3 skyColor{0.42f, 0.6f, 0.86f};
    Vec3 groundColor{0.32f, 0.3f, 0.22f};
    Vec3 fogColor{0.76f, 0.84f, 0.9f};
    float fogDensity = 0.0085f;
};

// Where a model stands, for the soft shadow under it where the shadow map does not reach:
// its position, turn and half footprint across (x) and along (z).
struct Standing {
    Vec3 at;
    float yaw = 0.0f;
    float halfX = 0.5f;
    float halfZ = 0.5f;
};

// Where the main view films from. While the camera is hidden (the game paused or over) the
// last shot stays, still water included.
struct CameraShot {
    Mat4 view;
    Vec3 eye;
    Vec3 forward{0, 0, 1};
    float fov = 60.0f;
    float seconds = 0.0f;  // the water's clock
};

// A shown on-screen button, where it is this frame (window points).
struct ShownButton {
    std::weak_ptr<Node> node;
    UiRect rect;
    std::string shortcut;
    std::string hint;
};

// A shown on-screen input control (jump, crouch), where it is this frame (window points).
struct ShownControl {
    std::weak_ptr<Node> node;
    UiRect rect;
    std::string action;
};

enum class TextAlign { Center, Left, Right };

// One step of painting the panels, in window points, in drawing order.
struct PanelPaint {
    enum class Kind {
        Fill,       // a Panel: `color`
        Bar,        // an Image: filled by `fill` in `color` over a dark track
        Button,     // lit under the pointer, outlined with the focus; `ownPanel` or a plain green
        Control,    // an input control: lit while held or under the pointer
        Caption,    // a button's label: `text` of `textSize`, white, centred on one line
        Label,      // a Text: `text` of `textSize` in `color`, wrapped, aligned, over a soft shadow
        Stick,      // the movement stick with its knob
        KeyCap,     // the key that presses a button or control: `text` names its shortcut or action
        KeyHint,    // a line naming the keys of the actions in `text`, space-separated
        TouchHint,  // a touch-only control drawn for a desktop: the key of action `text`, then `detail`
    };
    Kind kind = Kind::Fill;
    UiRect rect;
    Color color = Color::white();
    float fill = 1.0f;
    std::string text;
    std::string detail;
    float textSize = 0.0f;
    TextAlign align = TextAlign::Center;
    std::string id;         // the object's: the focus and held controls name it
    bool ownPanel = false;  // a button drawn over its own Panel
    bool pressable = true;  // a button no modal panel holds: lit by the pointer and the focus
    bool warn = false;      // a Bar in its last stretch: red and pulsing
};

// The panels of one frame: what to paint, and what lies where for the pointer. Parts are
// kept in drawing order, so what is drawn later covers what is under it.
struct PanelFrame {
    struct Solid {
        UiRect rect;
        int button = -1;   // index into buttons when this part belongs to a button
        int control = -1;  // index into controls when it belongs to an input control
        bool stick = false;
    };
    float pixelsPerUnit = 1.0f;
    std::vector<PanelPaint> paints;
    std::vector<Solid> solids;
    std::vector<ShownButton> buttons;
    std::vector<ShownControl> controls;
    std::optional<UiRect> stick;
    std::optional<UiRect> minimap;

    // The button under a point, unless something drawn later covers it.
    const ShownButton* buttonAt(UiPoint p) const;
    // Likewise the input control under a point.
    const ShownControl* controlAt(UiPoint p) const;
    bool controlShown(const std::string& action) const;
    // Whether the stick is under a point with nothing drawn over it.
    bool stickAt(UiPoint p) const;
};

// The minimap: straight down on `centre`, turned with the main camera, with its markers
// drawn over the world.
struct MapFrame {
    UiRect rect;  // window points
    Vec3 centre;
    float radius = 30.0f;  // metres from the centre to each edge
    Color background;
    Mat4 viewProj;
    std::vector<MeshDraw> markers;
};

// An opaque panel over the whole window: it hides the 3D view and every paint before it, so
// the window is cleared to its colour and none of what lies under it is drawn.
struct WindowCover {
    size_t paint = 0;  // its place in the panels' paint list
    Color color;
};

// Everything one frame shows, read from the scene once: the main view, the minimap, the
// panels and the pointer's hit testing all use it.
struct DrawFrame {
    std::vector<MeshDraw> meshes;
    std::vector<GroundDraw> grounds;
    std::vector<WaterDraw> water;
    std::vector<Standing> standing;
    std::optional<Vec3> focus;  // what the view follows (the crocodile): the shadow map centres on it
    Lighting lighting;
    std::optional<CameraShot> shot;  // none: only the clear colour shows
    float seconds = 0.0f;
    PanelFrame panels;
    std::optional<MapFrame> map;       // while a MiniMap is shown
    std::optional<Vec3> biteTarget;    // where the prey stands that the crocodile would get now
    std::optional<WindowCover> cover;  // then no world is drawn
};

// The view a camera object films: from `eye` along its +z, its +y up, its +x on the
// screen's right (the way the stick's right moves the player).
Mat4 cameraView(const Node& camera, Vec3 eye);
// The minimap's view and projection: straight down on `centre`, `halfSpan` metres to each
// side, with the level direction `up` (the main camera's heading) at the top, so what is on
// the screen's left is on the map's left. North (+z) up, +x right, by default.
Mat4 minimapViewProj(Vec3 centre, float halfSpan, Vec3 up = {0, 0, 1});

// A level's ground seen from above: its middle and half sizes along x and z.
struct GroundArea {
    float x = 0.0f;
    float z = 0.0f;
    float halfX = 0.0f;
    float halfZ = 0.0f;
};
// Where the minimap looks to follow `followed`: moved in just enough that its view (as
// minimapViewProj turns it) stays on the ground, so the ground reaches the map's frame; on an
// axis where the ground is narrower than the view, the ground's middle, showing all of it.
// The followed point itself always stays on the map, well inside its frame.
Vec3 minimapCentre(Vec3 followed, const GroundArea& ground, float halfSpan, Vec3 up = {0, 0, 1});

}  // namespace mf
