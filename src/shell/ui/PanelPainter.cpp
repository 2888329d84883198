/*
 * Turns a frame's list of paints into ImGui draw calls, one switch case per kind. The list's order
 * is the stacking order, since later paints cover earlier ones. Look supplies what changes with
 * input: pointer, focus, held controls, stick and the device whose keys are named. The painter
 * keeps no state; even the warning pulse is worked out from the seconds passed in.
 */
#include "shell/ui/PanelPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "shell/ui/KeyCap.h"

namespace mf {

namespace {

ImU32 toImGui(Color c) {
    return IM_COL32(c.r, c.g, c.b, c.a);
}

ImVec2 corner(const UiRect& r) {
    return {r.x, r.y};
}
ImVec2 farCorner(const UiRect& r) {
    return {r.x + r.w, r.y + r.h};
}

}  // namespace

void PanelPainter::paint(const PanelFrame& panels, const UiFonts& fonts, const Look& look, size_t first) {
    // ImGui draws this list behind its windows, so an open ImGui window covers the panels.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float ppu = panels.pixelsPerUnit;
    const float rounding = 6.0f * ppu;
    // Starting at or past the end of the list paints nothing.
    for (size_t i = first; i < panels.paints.size(); ++i) {
        const PanelPaint& p = panels.paints[i];
        const UiRect& r = p.rect;
        switch (p.kind) {
            case PanelPaint::Kind::Fill:
                draw->AddRectFilled(corner(r), farCorner(r), toImGui(p.color), rounding);
                break;
            case PanelPaint::Kind::Bar: {
                // The fill is a share of the width: 0.25 of a bar 200 wide gives 50. It isn't
                // clamped here, so a value above 1 would run past the track.
                UiRect filled{r.x, r.y, r.w * p.fill, r.h};
                ImU32 color = toImGui(p.color);
                draw->AddRectFilled(corner(r), farCorner(r), IM_COL32(0, 0, 0, 60), rounding);
                if (p.warn) {
                    // The last stretch: red, pulsing about twice a second.
                    float pulse = 0.5f + 0.5f * std::sin(look.seconds * 12.0f);
                    // The pulse swings between 0 and 1, so green runs from 40 to 90 and the
                    // outline's alpha from 0 to 255.
                    color = IM_COL32(220, 40 + static_cast<int>(50.0f * pulse), 30, 255);
                    draw->AddRect(corner(r), farCorner(r),
                                  IM_COL32(255, 80, 60, static_cast<int>(255.0f * pulse)), rounding, 0,
                                  2.0f * ppu);
                }
                // Drawn after the track so that it lies on top; an empty bar leaves just the
                // track.
                if (p.fill > 0.0f) draw->AddRectFilled(corner(filled), farCorner(filled), color, rounding);
                break;
            }
            case PanelPaint::Kind::Button:
                // The button is built up in layers: green base, dimming, pointer light, focus
                // outline. One with its own panel skips the base but still gets the others.
                if (!p.ownPanel)
                    draw->AddRectFilled(corner(r), farCorner(r), IM_COL32(46, 125, 50, 235), rounding);
                // Held by a modal panel above it: dimmed, and never lit.
                if (!p.pressable)
                    draw->AddRectFilled(corner(r), farCorner(r), IM_COL32(0, 0, 0, 90), rounding);
                if (p.pressable && r.contains(look.pointer))
                    draw->AddRectFilled(corner(r), farCorner(r), IM_COL32(255, 255, 255, 40), rounding);
                // Tested apart from the pointer, so a button can be lit and outlined at once, or
                // two buttons can show one each.
                if (p.pressable && p.id == look.focusedId)
                    draw->AddRect(corner(r), farCorner(r), IM_COL32(255, 236, 140, 255), rounding, 0,
                                  3.0f * ppu);
                break;
            case PanelPaint::Kind::Control: {
                // Lit while held down, softly under the pointer.
                bool held = std::find(look.heldControls.begin(), look.heldControls.end(), p.id) !=
                            look.heldControls.end();
                // Being held wins over the pointer: alpha 90 against 40. The ids are compared as
                // text, so they must match the paint's id exactly.
                if (held || r.contains(look.pointer)) {
                    draw->AddRectFilled(corner(r), farCorner(r), IM_COL32(255, 255, 255, held ? 90 : 40),
                                        rounding);
                }
                break;
            }
            case PanelPaint::Kind::Caption: {
                ImFont* font = fonts.pick(p.textSize, p.text);
                // Measured without wrapping, so a caption wider than its rect sticks out equally
                // on both sides.
                ImVec2 size = font->CalcTextSizeA(p.textSize, FLT_MAX, 0.0f, p.text.c_str());
                draw->AddText(font, p.textSize, {r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2},
                              IM_COL32(255, 255, 255, 255), p.text.c_str());
                break;
            }
            case PanelPaint::Kind::Label: {
                ImFont* font = fonts.pick(p.textSize, p.text);
                // A wrap width of 0 would switch wrapping off in ImGui, so a rect without width
                // still gets 1. The same value goes to the measuring and to the drawing calls
                // below.
                float wrap = std::max(r.w, 1.0f);
                ImVec2 size = font->CalcTextSizeA(p.textSize, FLT_MAX, wrap, p.text.c_str());
                // This shifts the text block as a whole, by its widest line; within the block
                // ImGui starts wrapped lines at the left.
                float x = p.align == TextAlign::Left    ? r.x
                          : p.align == TextAlign::Right ? r.x + r.w - size.x
                                                        : r.x + (r.w - size.x) / 2;
                float y = r.y + (r.h - size.y) / 2;
                // A dark outline keeps light text readable over the bright sky, water and foliage.
                const float o = std::max(1.0f, p.textSize * 0.06f);
                // The outline fades with the text at four fifths of its alpha: 255 gives 204. Its
                // offset grows with the text, 2.4 at size 40, but never drops below one point.
                const ImU32 edge = IM_COL32(0, 0, 0, p.color.a * 4 / 5);
                const ImVec2 around[] = {{-o, 0},  {o, 0},  {0, -o}, {0, o},
                                         {-o, -o}, {o, -o}, {-o, o}, {o, o}};
                // Eight shifted copies make the outline; the real text must come after them or
                // they would cover it.
                for (const ImVec2& d : around)
                    draw->AddText(font, p.textSize, {x + d.x, y + d.y}, edge, p.text.c_str(), nullptr, wrap);
                draw->AddText(font, p.textSize, {x, y}, toImGui(p.color), p.text.c_str(), nullptr, wrap);
                break;
            }
            case PanelPaint::Kind::KeyCap:
                drawKeyCap(*draw, fonts, r, keyCap(p.text, look.device), ppu);
                break;
            case PanelPaint::Kind::KeyHint:
                drawHintLine(*draw, fonts, r, hintLine(p.text, look.device), ppu);
                break;
            case PanelPaint::Kind::TouchHint: {
                // A key cap and what it does, on a dark pill at the control's lower edge.
                const std::string cap = p.text == "move" && look.device == InputDevice::Keyboard
                                            ? "WASD"
                                            : keyCap(p.text, look.device);
                // One font draws both strings, so it is picked for the two together.
                ImFont* font = fonts.pick(p.textSize, cap + p.detail);
                const float pad = 10.0f * ppu;
                ImVec2 key = font->CalcTextSizeA(p.textSize, FLT_MAX, 0.0f, cap.c_str());
                ImVec2 what = font->CalcTextSizeA(p.textSize, FLT_MAX, 0.0f, p.detail.c_str());
                // The four pads are shared out below. With ppu 1, a key text 30 wide and a detail
                // of 50, the pill is 120 wide: the cap runs from 6 to 50 with its text at 13, and
                // the detail runs from 58 to 108.
                float w = key.x + what.x + pad * 4;
                // The extra 1.2 pads are split evenly by the 0.6 pad text offset, which centres
                // the key text in height.
                float h = key.y + pad * 1.2f;
                ImVec2 at{r.x + (r.w - w) / 2, r.y + r.h - h};
                draw->AddRectFilled(at, {at.x + w, at.y + h}, IM_COL32(0, 0, 0, 150), h / 2);
                ImVec2 capMin{at.x + pad * 0.6f, at.y + pad * 0.25f};
                ImVec2 capMax{capMin.x + key.x + pad * 1.4f, at.y + h - pad * 0.25f};
                draw->AddRectFilled(capMin, capMax, IM_COL32(245, 245, 235, 235), 4.0f * ppu);
                draw->AddText(font, p.textSize, {capMin.x + pad * 0.7f, at.y + pad * 0.6f},
                              IM_COL32(20, 30, 20, 255), cap.c_str());
                draw->AddText(font, p.textSize, {capMax.x + pad * 0.8f, at.y + pad * 0.6f},
                              IM_COL32(255, 255, 255, 255), p.detail.c_str());
                break;
            }
            case PanelPaint::Kind::Stick: {
                ImVec2 centre{r.x + r.w / 2, r.y + r.h / 2};
                float radius = std::min(r.w, r.h) / 2;
                draw->AddCircleFilled(centre, radius, IM_COL32(0, 0, 0, 70), 40);
                draw->AddCircle(centre, radius, IM_COL32(255, 255, 255, 120), 40, 2.0f * ppu);
                // The y is subtracted because window y grows downwards while the stick's grows
                // upwards. At full tilt along one axis with a radius of 100, the knob's centre
                // moves 60 and its edge reaches 98, just inside the base.
                ImVec2 knob{centre.x + look.stickKnob.x * radius * 0.6f,
                            centre.y - look.stickKnob.y * radius * 0.6f};
                draw->AddCircleFilled(knob, radius * 0.38f, IM_COL32(255, 255, 255, 150), 32);
                break;
            }
        }
    }
}

}  // namespace mf
