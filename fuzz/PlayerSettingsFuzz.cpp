// Any bytes as the player's settings file: refused with SettingsFormatError, or read into
// settings that are written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "view/PlayerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mf::PlayerSettings settings;
    try {
        settings = mf::PlayerSettings::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const mf::SettingsFormatError&) {
        return 0;
    }
    if (!(mf::PlayerSettings::parse(settings.serialize()) == settings)) std::abort();
    return 0;
}
