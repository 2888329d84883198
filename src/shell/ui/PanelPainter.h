#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/ui/UiFonts.h"
#include "view/Bindings.h"
#include "view/DrawFrame.h"

namespace mf {

// Paints a frame's panels with ImGui's draw lists, over the 3D view, lit by what the
// player's devices are doing.
class PanelPainter {
public:
    struct Look {
        std::string focusedId;  // the keyboard/pad focus, outlined
        UiPoint stickKnob;      // -1..1, drawn inside the stick
        UiPoint pointer{-1, -1};
        std::vector<std::string> heldControls;       // ids of the input controls held down
        InputDevice device = InputDevice::Keyboard;  // whose keys the caps and hints name
        float seconds = 0.0f;                        // drives the pulse of a warning bar
    };

    // The paints from `first` on; those before it lie under a cover.
    static void paint(const PanelFrame& panels, const UiFonts& fonts, const Look& look, size_t first = 0);
};

}  // namespace mf
