#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/Settings.h"

namespace mf {

// content/settings.json: a flat object of texts. A file that is there but broken is a
// SceneError; a missing file leaves no settings (every lookup then fails).
class SettingsFile final : public Settings {
public:
    SettingsFile() = default;
    static SettingsFile load(const std::filesystem::path& file);
    static SettingsFile parse(const std::string& text, const std::string& label);

    std::string text(const std::string& key) const override;
    size_t size() const { return texts_.size(); }

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace mf
