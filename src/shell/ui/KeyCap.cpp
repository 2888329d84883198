/*
 * Two drawing helpers that measure their text first and then size a rounded background around it.
 * Both draw nothing for an empty text, and both scale their measures by ppu.
 */
#include "shell/ui/KeyCap.h"

#include <algorithm>
#include <cfloat>

namespace mf {

void drawKeyCap(ImDrawList& draw, const UiFonts& fonts, const UiRect& button, const std::string& cap,
                float ppu) {
    if (cap.empty()) return;
    float px = 15.0f * ppu;
    ImFont* font = fonts.pick(px, cap);
    ImVec2 text = font->CalcTextSizeA(px, FLT_MAX, 0.0f, cap.c_str());
    float padX = 5.0f * ppu, padY = 2.0f * ppu, inset = 4.0f * ppu;
    float w = text.x + 2 * padX, h = text.y + 2 * padY;
    // Over the corner, half outside, so it never hides the label.
    ImVec2 max{button.x + button.w + inset, button.y - inset + h};
    // Worked back from the far corner, so a longer cap grows leftwards over the button. With ppu
    // 1, a button whose right edge is 200 and top 50, and text 10 by 15, the cap spans x 184 to
    // 204 and y 46 to 65.
    ImVec2 min{max.x - w, max.y - h};
    draw.AddRectFilled({min.x, min.y + 2.0f * ppu}, {max.x, max.y + 2.0f * ppu}, IM_COL32(0, 0, 0, 110),
                       4.0f * ppu);
    draw.AddRectFilled(min, max, IM_COL32(245, 242, 230, 250), 4.0f * ppu);
    draw.AddRect(min, max, IM_COL32(60, 60, 60, 255), 4.0f * ppu, 0, 1.0f * ppu);
    draw.AddText(font, px, {min.x + padX, min.y + padY}, IM_COL32(25, 25, 25, 255), cap.c_str());
}

void drawHintLine(ImDrawList& draw, const UiFonts& fonts, const UiRect& rect, const std::string& line,
                  float ppu) {
    if (line.empty()) return;
    float px = 18.0f * ppu;
    ImFont* font = fonts.pick(px, line);
    // ImGui takes a wrap width of 0 as no wrapping, hence the floor of 1. Measuring and drawing
    // must share this width, or the band wouldn't fit the text.
    float wrap = std::max(rect.w, 1.0f);
    ImVec2 text = font->CalcTextSizeA(px, FLT_MAX, wrap, line.c_str());
    float x = rect.x + (rect.w - text.x) / 2, y = rect.y + (rect.h - text.y) / 2;
    float pad = 6.0f * ppu;
    draw.AddRectFilled({x - pad, y - pad / 2}, {x + text.x + pad, y + text.y + pad / 2},
                       IM_COL32(0, 0, 0, 150), 4.0f * ppu);
    draw.AddText(font, px, {x, y}, IM_COL32(255, 236, 160, 255), line.c_str(), nullptr, wrap);
}

}  // namespace mf
