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
    constexpr float kReferenceHeight = 720.0f;
    float scale = std::max(windowHeight, 1.0f) / kReferenceHeight * std::clamp(userScale, 0.5f, 2.0f);
    return {scale, {0.0f, 0.0f, std::max(windowWidth, 1.0f) / scale, std::max(windowHeight, 1.0f) / scale}};
}

}  // namespace mf
