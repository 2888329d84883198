/*
 * Draws one hint line per call: it chooses a button, measures the span of the buttons with hints,
 * and centres the text on a dark band below that span. Nothing is kept between calls, so the line
 * follows pointer and focus at once.
 */
#include "shell/ui/ButtonHint.h"

#include <algorithm>
#include <cfloat>

namespace mf {

namespace {

const ShownButton* hinted(const PanelFrame& panels, const std::string& focusedId, UiPoint pointer) {
    const ShownButton* under = panels.buttonAt(pointer);
    // A button without a hint doesn't end the search here, so the focused button's hint still
    // shows while the pointer rests on it.
    if (under && !under->hint.empty()) return under;
    for (const ShownButton& button : panels.buttons) {
        // The node is held weakly: once it is gone, its button can't match the focus and is passed
        // over.
        auto node = button.node.lock();
        if (node && !button.hint.empty() && node->id() == focusedId) return &button;
    }
    return nullptr;
}

}  // namespace

void ButtonHint::draw(ImDrawList& draw, const UiFonts& fonts, const PanelFrame& panels,
                      const std::string& focusedId, UiPoint pointer) {
    const ShownButton* shown = hinted(panels, focusedId, pointer);
    if (!shown) return;
    // The line sits under every hinted button and the panel's key hints below them, centred
    // on the buttons, so it stays put as the pointer moves along the list.
    float left = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
    for (const ShownButton& button : panels.buttons) {
        if (button.hint.empty()) continue;
        left = std::min(left, button.rect.x);
        right = std::max(right, button.rect.x + button.rect.w);
        bottom = std::max(bottom, button.rect.y + button.rect.h);
    }
    const float scale = panels.pixelsPerUnit;
    const float px = 24.0f * scale;
    ImFont* font = fonts.pick(px, shown->hint);
    ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0.0f, shown->hint.c_str());
    // With hinted buttons from x 100 to 300 and text 120 wide, the line starts at 200 - 60 = 140.
    ImVec2 at{(left + right) / 2 - size.x / 2, bottom + 56.0f * scale};
    float pad = 10.0f * scale;
    draw.AddRectFilled({at.x - pad, at.y - pad / 2}, {at.x + size.x + pad, at.y + size.y + pad / 2},
                       IM_COL32(11, 31, 20, 220), 6.0f * scale);
    draw.AddText(font, px, at, IM_COL32(255, 255, 255, 255), shown->hint.c_str());
}

}  // namespace mf
