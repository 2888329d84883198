// Any bytes as the settings file: refused with SceneError, or every key gives its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneError.h"
#include "engine/core/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mf::SettingsFile settings;
    try {
        settings = mf::SettingsFile::parse(text, "fuzz");
    } catch (const mf::SceneError&) {
        return 0;
    }
    // Accepted text is an object of texts, each of which the settings return as written.
    const nlohmann::json document = nlohmann::json::parse(text);
    if (settings.size() != document.size()) std::abort();
    for (const auto& [key, value] : document.items()) {
        if (settings.text(key) != value.get<std::string>()) std::abort();
    }
    return 0;
}
