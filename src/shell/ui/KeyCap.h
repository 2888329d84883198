#pragma once

#include <imgui.h>

#include <string>

#include "shell/ui/UiFonts.h"
#include "view/UiLayout.h"

namespace mf {

// The key that presses a button, drawn as a small cap in its top-right corner, so every
// button says how to reach it without the mouse. `ppu` is window points per reference pixel.
void drawKeyCap(ImDrawList& draw, const UiFonts& fonts, const UiRect& button, const std::string& cap,
                float ppu);

// A line of key hints across `rect`, in small light text on a dark band.
void drawHintLine(ImDrawList& draw, const UiFonts& fonts, const UiRect& rect, const std::string& line,
                  float ppu);

}  // namespace mf
