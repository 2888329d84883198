/*
 * Reads the settings through a KeptFile on construction and writes them back only after a change,
 * a restore or a takeover of the old window size.
 */
#include "view/PlayerSettingsFile.h"

namespace mf {

PlayerSettingsFile::PlayerSettingsFile(std::filesystem::path file, std::ostream& warnings,
                                       const std::filesystem::path& oldWindowSizeFile)
    : kept_(std::move(file), "settings", warnings) {
    bool restored = kept_.open(
        [this](const std::string& text) {
            settings_ = PlayerSettings::parse(text);
            return std::string();
        },
        [this] { settings_ = PlayerSettings{}; });
    // Runs even when the settings already hold a window size, which then wins over the old one.
    std::optional<WindowSize> old =
        oldWindowSizeFile.empty() ? std::nullopt : takeWindowSizeFile(oldWindowSizeFile);
    if (old && !settings_.window) {
        settings_.window = old;
        restored = true;
    }
    if (restored) kept_.save(settings_.serialize());
}

void PlayerSettingsFile::save(PlayerSettings settings) {
    if (settings == settings_) return;
    settings_ = std::move(settings);
    kept_.save(settings_.serialize());
}

}  // namespace mf
