#pragma once

#include <imgui.h>

#include <vector>

namespace mf {

// The panels' font at a few sizes, rasterised for the current UI scale so text stays sharp
// at any window size. DejaVu Sans when installed, ImGui's own font otherwise.
class UiFonts {
public:
    // Rebuilds the atlas when the scale moved noticeably; call between frames.
    void ensureScale(float pixelsPerUnit, float framebufferScale);
    // The best face for text of `pixels` window points.
    ImFont* pick(float pixels) const;
    bool usingFallback() const { return fallback_; }

private:
    float builtFor_ = 0.0f;
    bool fallback_ = false;
    std::vector<std::pair<float, ImFont*>> faces_;  // by size in window points, smallest first
};

}  // namespace mf
