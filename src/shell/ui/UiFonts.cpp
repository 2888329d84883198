#include "shell/ui/UiFonts.h"

#include <backends/imgui_impl_opengl3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace mf {

void UiFonts::ensureScale(float pixelsPerUnit, float framebufferScale) {
    float wanted = pixelsPerUnit * framebufferScale;
    if (builtFor_ > 0.0f && std::abs(wanted - builtFor_) / builtFor_ < 0.1f) return;
    builtFor_ = wanted;
    ImGuiIO& io = ImGui::GetIO();
    if (!faces_.empty()) ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    faces_.clear();
    const bool haveFile = std::filesystem::exists(MF_UI_FONT);
    if (!haveFile && !fallback_)
        std::fprintf(stderr, "mirefang: %s is missing; using the built-in font\n", MF_UI_FONT);
    fallback_ = !haveFile;
    // Reference sizes the scenes use most (small labels up to titles).
    for (float reference : {16.0f, 24.0f, 34.0f, 52.0f}) {
        float rasterPixels = std::max(8.0f, reference * wanted);
        ImFont* font = nullptr;
        if (haveFile) {
            font = io.Fonts->AddFontFromFileTTF(MF_UI_FONT, rasterPixels);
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
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

ImFont* UiFonts::pick(float pixels) const {
    for (const auto& [size, font] : faces_) {
        if (size >= pixels * 0.95f) return font;
    }
    return faces_.empty() ? ImGui::GetFont() : faces_.back().second;
}

}  // namespace mf
