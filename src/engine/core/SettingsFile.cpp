#include "SettingsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SceneError.h"
#include "platform/Errors.h"

namespace mf {

SettingsFile SettingsFile::load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), file.string());
}

SettingsFile SettingsFile::parse(const std::string& text, const std::string& label) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw SceneError(label + ": not valid JSON: " + error.what());
    }
    if (!doc.is_object()) throw SceneError(label + ": settings are a JSON object of texts");
    SettingsFile settings;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) throw SceneError(label + ": " + key + ": expected a text");
        settings.texts_[key] = value.get<std::string>();
    }
    return settings;
}

std::string SettingsFile::text(const std::string& key) const {
    auto found = texts_.find(key);
    if (found == texts_.end()) throw GameError("no setting \"" + key + "\"");
    return found->second;
}

}  // namespace mf
