#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace mf {

// Writes RGBA pixels read from GL (bottom row first) as a PNG; throws std::runtime_error
// naming the path when it cannot.
void writeScreenshot(const std::filesystem::path& path, int width, int height,
                     const std::vector<uint8_t>& rgba);

// Where F12 puts its pictures: the XDG pictures folder, else the game's data folder.
std::filesystem::path screenshotFolder();

}  // namespace mf
