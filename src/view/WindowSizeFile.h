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

// The window's last size, kept in a small file of its own beside the prefs so that the
// game's own preferences hold only what the game keeps.
class WindowSizeFile {
public:
    explicit WindowSizeFile(std::filesystem::path path) : path_(std::move(path)) {}
    // The stored size, or nothing when the file is absent or unreadable.
    std::optional<WindowSize> load() const;
    // Best effort: a size that cannot be stored is only a lost convenience.
    void save(WindowSize size) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace mf
