#pragma once

#include <filesystem>
#include <iostream>

#include "engine/io/KeptFile.h"
#include "view/PlayerSettings.h"

namespace mf {

// The player's settings on disk (settings.json), kept as safely as the prefs file: a file
// that cannot be read is moved aside with one warning and the game starts from its backup,
// or from the defaults.
class PlayerSettingsFile {
public:
    // When the settings hold no window size yet, the one in `oldWindowSizeFile` (where
    // earlier versions kept it) is taken over and that file removed.
    PlayerSettingsFile(std::filesystem::path file, std::ostream& warnings,
                       const std::filesystem::path& oldWindowSizeFile = {});

    const PlayerSettings& settings() const { return settings_; }
    // Keeps `settings` and saves them when they differ from what is kept.
    void save(PlayerSettings settings);
    const std::filesystem::path& path() const { return kept_.path(); }

private:
    KeptFile kept_;
    PlayerSettings settings_;
};

}  // namespace mf
