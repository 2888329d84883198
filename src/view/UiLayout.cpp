/*
 * Places rectangles by anchor and pivot in reference units, and derives from the window's size the
 * scale that turns those units into window points.
 */
#include "view/UiLayout.h"

#include <algorithm>

namespace mf {

UiRect placeRect(const UiRect& parent, const UiPlacement& p) {
    float ax = parent.x + p.anchor.x * parent.w;
    float ay = parent.y + p.anchor.y * parent.h;
    return {ax + p.offset.x - p.pivot.x * p.size.x, ay + p.offset.y - p.pivot.y * p.size.y, p.size.x,
            p.size.y};
}

UiCanvas UiCanvas::forWindow(float windowWidth, float windowHeight, float userScale) {
    constexpr float kReferenceWidth = 1280.0f;
    constexpr float kReferenceHeight = 720.0f;
    const float w = std::max(windowWidth, 1.0f);
    const float h = std::max(windowHeight, 1.0f);
    // The tighter direction decides: 1024x768 at user scale 1 gives 0.8 and a canvas of 1280x960.
    float scale = std::min(h / kReferenceHeight, w / kReferenceWidth) * std::clamp(userScale, 0.5f, 2.0f);
    UiRect window{0.0f, 0.0f, w / scale, h / scale};
    UiRect bounds = window;
    if (bounds.w > bounds.h * kMaxAspect) {
        // A 2560x1080 window at scale 1.5 is 720 units high, so panels get 1440 units, centred.
        bounds.w = bounds.h * kMaxAspect;
        bounds.x = (window.w - bounds.w) / 2;
    }
    return {scale, bounds, window};
}

UiRect controlsButtonSlot(const UiCanvas& canvas) {
    // The HUD's lowest row stands 40 reference pixels above the bottom edge.
    const UiPlacement slot{{0.0f, 1.0f}, {0.0f, 1.0f}, {8.0f, -3.0f}, {210.0f, 34.0f}};
    return placeRect(canvas.bounds, slot).scaled(canvas.pixelsPerUnit);
}

}  // namespace mf
