#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mf {

// A path written in content (an include or a prefab), relative to the content folder.
class ContentPath {
public:
    // The file, or nullopt with `why` set when the path is absolute, climbs out with "..",
    // or leads outside the folder through a link.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& contentDir,
                                                        const std::string& relative, std::string& why);
    // fs::weakly_canonical, remembered: content does not move while the game runs, and a
    // level names the same prefab and include files hundreds of times.
    static std::filesystem::path canonical(const std::filesystem::path& path, std::error_code& error);
    // A scene, animator or model is named by a plain file name in its folder: no path, no
    // dots, at most 64 characters.
    static bool plainName(const std::string& name);
};

}  // namespace mf
