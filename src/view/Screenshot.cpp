/*
 * Saves pixels as a PNG and chooses the folder for them. The choice goes from the most specific
 * source to the game's data folder and creates nothing itself; writeScreenshot makes missing
 * folders when it saves.
 */
#include "view/Screenshot.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace mf {

void writeScreenshot(const std::filesystem::path& path, int width, int height,
                     const std::vector<uint8_t>& rgba) {
    // The PNG writer gets no buffer length, so a short buffer would be read past its end. A 2x2
    // picture needs exactly 16 bytes. Widening before the multiplication keeps large sizes from
    // overflowing int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::runtime_error("screenshot " + path.string() + ": pixel buffer does not match " +
                                 std::to_string(width) + "x" + std::to_string(height));
    }
    if (path.has_parent_path()) {
        // A failure here is dropped because the write below then fails and reports the path.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    // PNG stores the top row first. The flag is global to stb, so it also holds for later writes.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("screenshot " + path.string() + ": cannot be written");
    }
}

namespace {

// Unset and empty variables look the same to the callers.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR from the user-dirs file, with $HOME expanded; empty when absent.
std::filesystem::path userPicturesDir(const std::filesystem::path& home) {
    std::filesystem::path config =
        env("XDG_CONFIG_HOME").empty() ? home / ".config" : std::filesystem::path(env("XDG_CONFIG_HOME"));
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(dirs, line)) {
        // The key must start the line, which also skips lines commented out with #.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/me, $HOME/Shots becomes /home/me/Shots; 5 is the length of $HOME.
        if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
        return value;
    }
    return {};
}

}  // namespace

std::filesystem::path screenshotFolder(const std::optional<std::filesystem::path>& givenPrefs) {
    // Made absolute first, since a bare file name has an empty parent path.
    if (givenPrefs) return std::filesystem::absolute(*givenPrefs).parent_path();
    std::filesystem::path home = env("HOME").empty() ? "." : env("HOME");
    std::filesystem::path pictures = env("XDG_PICTURES_DIR");
    if (pictures.is_relative()) pictures.clear();  // the XDG rule: a relative value is ignored
    if (pictures.empty()) pictures = userPicturesDir(home);
    if (pictures.empty() && std::filesystem::is_directory(home / "Pictures")) pictures = home / "Pictures";
    // A pictures folder that is configured but doesn't exist is passed over for the data folder.
    if (!pictures.empty() && std::filesystem::is_directory(pictures)) return pictures / "Mirefang";
    std::filesystem::path data = env("XDG_DATA_HOME").empty() ? home / ".local" / "share"
                                                              : std::filesystem::path(env("XDG_DATA_HOME"));
    return data / "mirefang" / "screenshots";
}

}  // namespace mf
