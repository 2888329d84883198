#pragma once

#include <string>

#include "shell/ui/UiFonts.h"
#include "view/DrawFrame.h"

namespace mf {

// The hint of the button under the pointer (else of the focused one), on a line under the
// buttons that carry hints: the level list tells each level's task and prey this way.
class ButtonHint {
public:
    static void draw(ImDrawList& draw, const UiFonts& fonts, const PanelFrame& panels,
                     const std::string& focusedId, UiPoint pointer);
};

}  // namespace mf
