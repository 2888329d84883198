#pragma once

#include <imgui.h>

#include <string>

#include "shell/ui/UiFonts.h"
#include "view/DrawFrame.h"

namespace mf {

// Marks the prey a bite would reach now with a bobbing marker over it and the bite key,
// where the frame's camera films it.
class PreyMarker {
public:
    // `width` and `height` in window points; `biteKey` as the Bite button shows it.
    static void draw(ImDrawList& draw, const UiFonts& fonts, const DrawFrame& frame, float width,
                     float height, const std::string& biteKey);
};

}  // namespace mf
