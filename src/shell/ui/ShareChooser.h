#pragma once

#include <SDL.h>

#include <optional>

#include "engine/bridge/DesktopBridge.h"
#include "shell/ui/UiFonts.h"

namespace mf {

// The window's stand-in for the platform's share chooser: titled as the request asks
// ("Share Via"), with the text and a button that copies it. Each press of a share button
// still sends its own request; while the dialog is open it keeps showing the first.
class ShareChooser {
public:
    void offer(const SharedText& text);
    void close() { shown_.reset(); }
    const std::optional<SharedText>& shown() const { return shown_; }

    // Keys and pad buttons are the dialog's while it is open, as the pointer is: Esc (or the
    // pad's Start or B) closes it and no other press reaches the game beneath. True when the
    // event was its own.
    bool takes(const SDL_Event& event);

    // Draws it with ImGui, between NewFrame and Render; its close button closes it.
    void draw(const UiFonts& fonts);

private:
    std::optional<SharedText> shown_;
};

}  // namespace mf
