#pragma once

#include <optional>

#include "engine/bridge/DesktopBridge.h"

namespace mf {

// The window's stand-in for the platform's share chooser: titled as the request asks
// ("Share Via"), with the text and a button that copies it. Each press of a share button
// still sends its own request; while the dialog is open it keeps showing the first.
class ShareChooser {
public:
    void offer(const SharedText& text);
    void close() { shown_.reset(); }
    const std::optional<SharedText>& shown() const { return shown_; }

    // Draws it with ImGui, between NewFrame and Render; its close button closes it.
    void draw();

private:
    std::optional<SharedText> shown_;
};

}  // namespace mf
