#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace mf {

// The game controllers plugged in, each opened once: those present at start and those SDL
// announces later (it announces the ones present at start too).
class Gamepads {
public:
    // Reads SDL's controller database from each of `mappingFiles` that exists, then the
    // mappings of $SDL_GAMECONTROLLERCONFIG again so that they win; opens the pads present.
    Gamepads(const std::vector<std::filesystem::path>& mappingFiles, Log& log);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // SDL_CONTROLLERDEVICEADDED names a device index, SDL_CONTROLLERDEVICEREMOVED an instance.
    void added(int deviceIndex);
    void removed(SDL_JoystickID instance);
    // A short buzz on that pad, where it has rumble motors.
    void buzz(SDL_JoystickID instance);

    const std::map<SDL_JoystickID, SDL_GameController*>& open() const { return pads_; }

private:
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace mf
