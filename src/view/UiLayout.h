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

// Panels are laid out on a canvas 720 reference pixels tall (1280 wide at 16:9); the canvas
// keeps the window's shape. `userScale` is the player's UI size setting.
struct UiCanvas {
    float pixelsPerUnit = 1.0f;  // window pixels (points) per reference pixel
    UiRect bounds;               // in reference pixels

    static UiCanvas forWindow(float windowWidth, float windowHeight, float userScale);
};

}  // namespace mf
