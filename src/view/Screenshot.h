#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace mf {

// Writes RGBA pixels read from GL (bottom row first) as a PNG; throws std::runtime_error
// naming the path when it cannot.
void writeScreenshot(const std::filesystem::path& path, int width, int height,
                     const std::vector<uint8_t>& rgba);

// Where F12 puts its pictures: beside a prefs file named on the command line (a run with its
// own prefs keeps its pictures with them); otherwise $XDG_PICTURES_DIR (the environment's, else
// the user-dirs file's, else ~/Pictures) under Mirefang, else the game's data folder.
std::filesystem::path screenshotFolder(const std::optional<std::filesystem::path>& givenPrefs = std::nullopt);

}  // namespace mf
