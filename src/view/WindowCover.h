#pragma once

#include <cstddef>
#include <optional>

#include "view/DrawFrame.h"

namespace mf {

// An opaque panel over the whole window: it hides the 3D view and every paint before it, so
// the window is cleared to its colour and none of what lies under it is drawn.
struct WindowCover {
    size_t paint = 0;  // its place in the panels' paint list
    Color color;
};

// The last paint that covers `window` (window points) in one opaque colour, if any.
std::optional<WindowCover> windowCover(const PanelFrame& panels, const UiRect& window);

}  // namespace mf
