// Any bytes as an input script: refused with ScriptError, or actions in time order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const mf::Script script = mf::Script::parse(text, "fuzz");
        double last = 0.0;
        for (const auto& action : script.actions()) {
            if (!(action.seconds >= last)) std::abort();
            last = action.seconds;
        }
    } catch (const mf::ScriptError&) {
    }
    return 0;
}
