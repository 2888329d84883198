/*
 * Turns settings text into a PlayerSettings and back. Parsing starts from the defaults and
 * overwrites a field for each key it meets; the first known field with a bad value throws, so no
 * partly filled settings come back. Unknown keys are carried in `others` and written out again by
 * serialize.
 */
#include "view/PlayerSettings.h"

#include "engine/io/InputFile.h"

namespace mf {

using nlohmann::json;

namespace {

[[noreturn]] void refuse(const std::string& key, const std::string& what) {
    throw SettingsFormatError("\"" + excerpt(key) + "\" " + what);
}

int wholeIn(const json& value, const std::string& key, int low, int high) {
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high)
        refuse(key, "is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value.get<int>();
}

// The result refers into `value`, so it lasts only as long as the JSON document does.
const std::string& text(const json& value, const std::string& key) {
    if (!value.is_string()) refuse(key, "is not a string");
    return value.get_ref<const std::string&>();
}

}  // namespace

PlayerSettings PlayerSettings::parse(const std::string& input) {
    if (input.empty()) throw SettingsFormatError("empty file");
    json document;
    try {
        document = InputFile::parseJson(input, "settings");
    } catch (const InputFileError& error) {
        // Passed on as the one error type that parse promises its callers.
        throw SettingsFormatError(error.what());
    }
    if (!document.is_object())
        throw SettingsFormatError(std::string("not a JSON object but ") + document.type_name());
    PlayerSettings settings;
    for (const auto& [key, value] : document.items()) {
        if (key == "volume") {
            settings.volume = wholeIn(value, key, 0, 100);
        } else if (key == "uiScale") {
            // Whole numbers such as 2 are accepted here as well.
            if (!value.is_number() || value.get<double>() < 0.5 || value.get<double>() > 3.0)
                refuse(key, "is not a number from 0.5 to 3");
            settings.uiScale = value.get<float>();
        } else if (key == "quality") {
            settings.quality = text(value, key);
            if (settings.quality.empty()) refuse(key, "is empty");
        } else if (key == "fullscreen") {
            if (!value.is_boolean()) refuse(key, "is not true or false");
            settings.fullscreen = value.get<bool>();
        } else if (key == "window") {
            settings.window = parseWindowSize(text(value, key));
            if (!settings.window) refuse(key, "is not WxH between 160 and 16384");
        } else if (key == "keys") {
            if (!value.is_object()) refuse(key, "is not an object of action: key name");
            std::map<std::string, std::string> chosen;
            // The choices are collected first so that bind gets them as one set. A bad entry is
            // reported under its path, such as keys.jump.
            for (const auto& [action, name] : value.items()) chosen[action] = text(name, key + "." + action);
            if (auto refused = settings.keys.bind(chosen)) refuse(key, "cannot be used: " + *refused);
        } else {
            settings.others[key] = value;
        }
    }
    return settings;
}

std::string PlayerSettings::serialize() const {
    // Starting from the unknown fields lets the known ones below win if a name is in both.
    json document = others;
    document["volume"] = volume;
    document["uiScale"] = uiScale;
    document["quality"] = quality;
    document["fullscreen"] = fullscreen;
    if (window) document["window"] = std::to_string(window->width) + "x" + std::to_string(window->height);
    document["keys"] = keys.table();
    // With the default handler, dump throws on invalid UTF-8; this one writes a replacement
    // character instead.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace mf
