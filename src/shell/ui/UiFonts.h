#pragma once

#include <imgui.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "view/GlyphSet.h"

namespace mf {

class FontTexture;

// The panels' font at a few sizes, rasterised for the current UI scale so text stays sharp
// at any window size. DejaVu Sans when installed, ImGui's own font otherwise. The atlas holds
// Latin-1 and, from the frame after a text first shows them, the other characters it uses.
class UiFonts {
public:
    explicit UiFonts(Log& log);
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // Rebuilds the atlas when the scale moved noticeably or texts asked for new characters;
    // call between frames.
    void ensureScale(float pixelsPerUnit, float framebufferScale);
    // The best face for `text` at `pixels` window points; characters it lacks are added to
    // the atlas at the next ensureScale.
    ImFont* pick(float pixels, const std::string& text) const;
    // Takes note of the characters of a text drawn with the default face.
    void note(const std::string& text) const;
    // Whether texts asked for characters the atlas lacks, so the next ensureScale rebuilds it.
    bool missingGlyphs() const { return moreGlyphs_; }
    bool usingFallback() const { return fallback_; }
    // Lets the atlas's texture go while the GL context is still there.
    void dropTexture();

private:
    Log& log_;
    float builtFor_ = 0.0f;
    // What the texts asked for while painting a frame: a cache of the atlas's contents.
    mutable GlyphSet glyphs_;
    mutable bool moreGlyphs_ = false;
    std::vector<ImWchar> ranges_;  // read by ImGui when it builds the atlas
    bool fallback_ = false;
    std::vector<std::pair<float, ImFont*>> faces_;  // by size in window points, smallest first
    std::unique_ptr<FontTexture> texture_;
};

}  // namespace mf
