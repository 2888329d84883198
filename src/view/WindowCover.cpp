/*
 * Looks for one panel paint that hides the whole window by itself.
 */
#include "view/WindowCover.h"

namespace mf {

std::optional<WindowCover> windowCover(const PanelFrame& panels, const UiRect& window) {
    // Walks from the last paint back, so the highest matching index wins; an empty list skips the
    // loop.
    for (size_t i = panels.paints.size(); i-- > 0;) {
        const PanelPaint& p = panels.paints[i];
        const UiRect& r = p.rect;
        if (p.kind == PanelPaint::Kind::Fill && p.color.a == 255 && r.x <= window.x && r.y <= window.y &&
            r.x + r.w >= window.x + window.w && r.y + r.h >= window.y + window.h)
            return WindowCover{i, p.color};
    }
    return std::nullopt;
}

}  // namespace mf
