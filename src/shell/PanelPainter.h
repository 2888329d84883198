#pragma once

#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "shell/UiFonts.h"
#include "shell/UiLayout.h"

namespace mf {

// A shown on-screen button, where it is this frame (window points).
struct ShownButton {
    std::weak_ptr<Node> node;
    UiRect rect;
    std::string shortcut;
};

// What one pass over the panels found: the pressable and covering parts in drawing order,
// the stick, and the minimap's place.
struct PanelFrame {
    struct Solid {
        UiRect rect;
        int button = -1;  // index into buttons when this part belongs to a button
    };
    std::vector<Solid> solids;
    std::vector<ShownButton> buttons;
    std::optional<UiRect> stick;
    std::optional<UiRect> minimap;

    // The button under a point, unless something drawn later covers it.
    const ShownButton* buttonAt(UiPoint p) const;
};

// Lays out and draws the scene's canvases (Canvas, Rect, Panel, Text, Image, Button,
// Stick) with ImGui's draw lists; both canvas modes use the same layout, over the 3D view.
class PanelPainter {
public:
    struct Look {
        std::string focusedId;  // the keyboard/pad focus, outlined
        UiPoint stickKnob;      // -1..1, drawn inside the stick
        UiPoint pointer{-1, -1};
    };

    PanelFrame paint(const std::vector<std::shared_ptr<Node>>& roots, const UiCanvas& canvas,
                     const UiFonts& fonts, const Look& look, float seconds);

private:
    void paintNode(const std::shared_ptr<Node>& node, const UiRect& parent, int buttonOwner,
                   PanelFrame& frame);
    void paintText(Component& text, const UiRect& rect);

    ImDrawList* draw_ = nullptr;
    const UiCanvas* canvas_ = nullptr;
    const UiFonts* fonts_ = nullptr;
    const Look* look_ = nullptr;
    float seconds_ = 0.0f;
};

}  // namespace mf
