// Any bytes as a model file: refused with ModelError, or a model whose every group has a joint.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const mf::Model model = mf::parseModel(text, "fuzz");
        for (const auto& part : model.parts) mf::jointOf(model, part.group);
    } catch (const mf::ModelError&) {
    }
    return 0;
}
