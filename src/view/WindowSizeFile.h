#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mf {

struct WindowSize {
    int width = 1280;
    int height = 720;
    friend bool operator==(WindowSize a, WindowSize b) = default;
};

// "WxH" with both sides between 160 and 16384; nothing otherwise.
std::optional<WindowSize> parseWindowSize(const std::string& text);

// The size in the small `window-size` file earlier versions kept beside the prefs, which is
// then removed: the size lives in the player's settings now. Nothing when the file is absent
// or holds no size.
std::optional<WindowSize> takeWindowSizeFile(const std::filesystem::path& file);

}  // namespace mf
