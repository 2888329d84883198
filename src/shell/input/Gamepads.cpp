/*
 * Keeps a map of open controllers, keyed by SDL instance id, in step with plugging and unplugging.
 * Mappings are loaded before any pad is opened, because they decide which joysticks SDL counts as
 * controllers. Each pad in the map is closed once, by removed() or by the destructor.
 */
#include "shell/input/Gamepads.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace mf {

Gamepads::Gamepads(const std::vector<std::filesystem::path>& mappingFiles, Log& log) {
    for (const auto& file : mappingFiles) {
        std::error_code error;
        // The error code overload does not throw, so a missing file is simply skipped.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        if (SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
            log.warn("gamepad mappings " + file.string() + " cannot be read: " + SDL_GetError());
    }
    // SDL took these at start, but a database read since may have replaced some of them.
    if (const char* chosen = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
        std::istringstream lines(chosen);
        // Holds one mapping per line; a rejected one is logged and the rest are still tried.
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && SDL_GameControllerAddMapping(line.c_str()) < 0)
                log.warn("SDL_GAMECONTROLLERCONFIG: a mapping cannot be used: " +
                         std::string(SDL_GetError()));
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) added(i);
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void Gamepads::added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Device indices shift as devices come and go, while an instance id stays with its device, so
    // the id is what tells a repeated announcement apart.
    if (pads_.count(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // open already
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
}

void Gamepads::removed(SDL_JoystickID instance) {
    auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
}

void Gamepads::buzz(SDL_JoystickID instance) {
    auto found = pads_.find(instance);
    if (found == pads_.end() || !SDL_GameControllerHasRumble(found->second)) return;
    // Low and high frequency motor strengths out of 0xFFFF, then the duration in milliseconds.
    SDL_GameControllerRumble(found->second, 0x7000, 0xB000, 150);
}

}  // namespace mf
