/*
 * Reads a flat JSON object of texts into a map and answers lookups by key. Failures while loading
 * surface as SceneError, a failed lookup as GameError.
 */
#include "SettingsFile.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "SceneError.h"
#include "engine/io/InputFile.h"
#include "platform/Errors.h"

namespace mf {

SettingsFile SettingsFile::load(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = InputFile::readIfPresent(file);
    } catch (const InputFileError& error) {
        throw SceneError(error.what());
    }
    // Only an absent file gives empty settings; an empty file that is present still goes through
    // parse().
    return text ? parse(*text, file.string()) : SettingsFile{};
}

SettingsFile SettingsFile::parse(const std::string& text, const std::string& label) {
    nlohmann::json doc;
    try {
        doc = InputFile::parseJson(text, label);
    } catch (const InputFileError& error) {
        throw SceneError(error.what());
    }
    if (!doc.is_object()) throw SceneError(label + ": settings are a JSON object of texts");
    SettingsFile settings;
    for (const auto& [key, value] : doc.items()) {
        // One value of another type, such as the number 5, rejects the whole file, and the message
        // names its key.
        if (!value.is_string()) throw SceneError(label + ": " + excerpt(key) + ": expected a text");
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
