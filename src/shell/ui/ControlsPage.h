#pragma once

#include "view/Bindings.h"

namespace mf {

// The page that lists every binding: what it does, its keys, the mouse, the pad, and which
// wins where two could. Drawn over everything while open.
class ControlsPage {
public:
    // Draws the page; false once the player closed it with its button.
    static bool draw(InputDevice device);
    // The small corner button that opens it; true when pressed.
    static bool cornerButton(InputDevice device);
};

}  // namespace mf
