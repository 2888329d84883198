#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "view/KeyBindings.h"
#include "view/WindowSizeFile.h"

namespace mf {

// A settings text the game cannot take; the message names the field and what is wrong.
class SettingsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's own choices about the game's look, sound and controls, kept apart from the
// progress in the prefs file.
struct PlayerSettings {
    int volume = 100;                  // 0..100
    float uiScale = 1.0f;              // 0.5..3
    std::string quality = "auto";      // low, medium, high, or auto
    bool fullscreen = false;           // F11 keeps the choice
    std::optional<WindowSize> window;  // the last size of the window
    KeyBindings keys;
    // Fields of a newer game, kept as they are so that saving loses nothing.
    nlohmann::json others = nlohmann::json::object();

    // A JSON object with any of the fields; missing ones keep their defaults. Throws
    // SettingsFormatError.
    static PlayerSettings parse(const std::string& text);
    std::string serialize() const;
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

}  // namespace mf
