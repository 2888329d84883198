#pragma once

namespace mf {

struct UiPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle on the canvas: x to the right, y downward from the top-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool contains(UiPoint p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    UiPoint center() const { return {x + w / 2, y + h / 2}; }
    UiRect scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
};

// A Rect component's placement: anchor and pivot are fractions of the parent and of the
// rect itself (0,0 = top-left), offset and size are reference pixels.
struct UiPlacement {
    UiPoint anchor{0.5f, 0.5f};
    UiPoint pivot{0.5f, 0.5f};
    UiPoint offset;
    UiPoint size;
};

UiRect placeRect(const UiRect& parent, const UiPlacement& placement);

// Panels are laid out for a 1280x720 reference screen. The whole of it fits in any window
// (a 4:3 one gets a taller canvas, nothing clipped), and a window wider than 2:1 keeps the
// panels in its middle part, so corner items stay near the player's view. `userScale` is the
// player's UI size setting on top.
struct UiCanvas {
    static constexpr float kMaxAspect = 2.0f;

    float pixelsPerUnit = 1.0f;  // window pixels (points) per reference pixel
    UiRect bounds;               // where panels are laid out, in reference pixels
    UiRect window;               // the whole window, in reference pixels (covering panels)

    static UiCanvas forWindow(float windowWidth, float windowHeight, float userScale);
};

// The Controls button's place in window points: the bottom-left of the panels' area, in the
// strip the HUD keeps clear under its stick and buttons, and sized with the panels.
UiRect controlsButtonSlot(const UiCanvas& canvas);

}  // namespace mf
