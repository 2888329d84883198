#include "shell/ui/UiFonts.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "shell/render/FontTexture.h"

namespace mf {

UiFonts::UiFonts(Log& log) : log_(log) {}

UiFonts::~UiFonts() = default;

void UiFonts::dropTexture() {
    texture_.reset();
}

void UiFonts::ensureScale(float pixelsPerUnit, float framebufferScale) {
    float wanted = pixelsPerUnit * framebufferScale;
    if (!moreGlyphs_ && builtFor_ > 0.0f && std::abs(wanted - builtFor_) / builtFor_ < 0.1f) return;
    builtFor_ = wanted;
    moreGlyphs_ = false;
    const std::vector<uint16_t> ranges = glyphs_.ranges();
    ranges_.assign(ranges.begin(), ranges.end());
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    faces_.clear();
    const bool haveFile = std::filesystem::exists(MF_UI_FONT);
    if (!haveFile && !fallback_)
        log_.warn(std::string("font ") + MF_UI_FONT + " is missing; using the built-in font");
    fallback_ = !haveFile;
    // Reference sizes the scenes use most (small labels up to titles).
    for (float reference : {16.0f, 24.0f, 34.0f, 52.0f}) {
        float rasterPixels = std::max(8.0f, reference * wanted);
        ImFont* font = nullptr;
        if (haveFile) {
            font = io.Fonts->AddFontFromFileTTF(MF_UI_FONT, rasterPixels, nullptr, ranges_.data());
        } else {
            ImFontConfig config;
            config.SizePixels = rasterPixels;
            font = io.Fonts->AddFontDefault(&config);
        }
        faces_.emplace_back(reference * pixelsPerUnit, font);
    }
    io.FontDefault = faces_.at(1).second;
    // Fonts are rasterised in framebuffer pixels and drawn in window points.
    io.FontGlobalScale = 1.0f / framebufferScale;
    if (!texture_) texture_ = std::make_unique<FontTexture>();
    texture_->upload(*io.Fonts);
    // Each face read its own copy of the font file; the glyphs are made, and a rebuild reads
    // the file again.
    io.Fonts->ClearInputData();
    log_.debug("font atlas " + std::to_string(io.Fonts->TexWidth) + "x" +
               std::to_string(io.Fonts->TexHeight) + " with " + std::to_string(glyphs_.extraCount()) +
               " characters beyond Latin-1");
}

void UiFonts::note(const std::string& text) const {
    if (glyphs_.add(text)) moreGlyphs_ = true;
}

ImFont* UiFonts::pick(float pixels, const std::string& text) const {
    note(text);
    for (const auto& [size, font] : faces_) {
        if (size >= pixels * 0.95f) return font;
    }
    return faces_.empty() ? ImGui::GetFont() : faces_.back().second;
}

}  // namespace mf
