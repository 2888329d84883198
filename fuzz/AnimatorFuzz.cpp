// Any bytes as an animator file: its controller and rig are refused with GameError, or
// every state answers for its speeds and every group for its pose without fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/io/InputFile.h"
#include "platform/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json file;
    try {
        file = mf::InputFile::parseJson(text, "fuzz");
    } catch (const mf::InputFileError&) {
        return 0;
    }
    if (!file.is_object()) return 0;
    if (file.contains("controller")) {
        try {
            const auto controller = mf::AnimatorController::parse(file["controller"], "fuzz");
            for (const auto& [name, state] : controller.states) {
                for (float forward : {-1e30f, -1.0f, 0.0f, 0.5f, 1.0f, 1e30f})
                    controller.groundSpeed(state, forward);
            }
        } catch (const mf::GameError&) {
        }
    }
    if (file.contains("rig")) {
        try {
            const auto rig = mf::Rig::parse(file["rig"], "fuzz");
            for (const auto& [state, channels] : rig.states) {
                for (const auto& group : rig.groups) {
                    for (float seconds : {0.0f, 0.37f, 1e6f}) rig.pose(state, group, seconds);
                }
            }
        } catch (const mf::GameError&) {
        }
    }
    return 0;
}
