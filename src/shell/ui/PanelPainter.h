#pragma once

#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "shell/ui/UiFonts.h"
#include "view/UiLayout.h"

namespace mf {

// A shown on-screen button, where it is this frame (window points).
struct ShownButton {
    std::weak_ptr<Node> node;
    UiRect rect;
    std::string shortcut;
};

// A shown on-screen input control (jump, crouch), where it is this frame (window points).
struct ShownControl {
    std::weak_ptr<Node> node;
    UiRect rect;
    std::string action;
};

// What one pass over the panels found: the pressable and covering parts in drawing order,
// the stick, and the minimap's place.
struct PanelFrame {
    struct Solid {
        UiRect rect;
        int button = -1;   // index into buttons when this part belongs to a button
        int control = -1;  // index into controls when it belongs to an input control
        bool stick = false;
    };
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

// Lays out and draws the scene's canvases (Canvas, Rect, Panel, Text, Image, Button,
// Stick) with ImGui's draw lists; both canvas modes use the same layout, over the 3D view.
class PanelPainter {
public:
    struct Look {
        std::string focusedId;  // the keyboard/pad focus, outlined
        UiPoint stickKnob;      // -1..1, drawn inside the stick
        UiPoint pointer{-1, -1};
        std::vector<std::string> heldControls;  // ids of the input controls held down
    };

    PanelFrame paint(const std::vector<std::shared_ptr<Node>>& roots, const UiCanvas& canvas,
                     const UiFonts& fonts, const Look& look, float seconds);

private:
    // Parts drawn under a button or an input control belong to it.
    struct Owner {
        int button = -1;
        int control = -1;
    };
    void paintNode(const std::shared_ptr<Node>& node, const UiRect& parent, Owner owner, PanelFrame& frame);
    void paintText(Component& text, const UiRect& rect);

    ImDrawList* draw_ = nullptr;
    const UiCanvas* canvas_ = nullptr;
    const UiFonts* fonts_ = nullptr;
    const Look* look_ = nullptr;
    float seconds_ = 0.0f;
};

}  // namespace mf
