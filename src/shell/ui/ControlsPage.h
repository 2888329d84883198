#pragma once

#include "shell/ui/UiFonts.h"
#include "view/Bindings.h"
#include "view/UiLayout.h"

namespace mf {

// The page that lists every binding: what it does, its keys, the mouse, the pad, and which
// wins where two could. Drawn over everything while open.
class ControlsPage {
public:
    // The player's sound and size choices the page shows with its sliders.
    struct Choices {
        int& volume;           // 0..100, under the game's own sound switch
        int& uiScalePercent;   // kMinScale..kMaxScale
        bool settled = false;  // set when a slider was let go after a change: time to save
    };
    static constexpr int kMinScale = 75;
    static constexpr int kMaxScale = 150;

    // Draws the page, moving `choices` as the sliders move; false once the player closed it
    // with its button.
    static bool draw(InputDevice device, Choices& choices);
    // The small corner button that opens it, filling `slot` (window points); true when pressed.
    static bool cornerButton(InputDevice device, const UiRect& slot, const UiFonts& fonts);
};

}  // namespace mf
