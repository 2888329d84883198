#pragma once

#include <cstddef>
#include <optional>

#include "view/DrawFrame.h"

namespace mf {

// The last paint that covers `window` (window points) in one opaque colour, if any.
std::optional<WindowCover> windowCover(const PanelFrame& panels, const UiRect& window);

}  // namespace mf
