// Any bytes in the prefs file: the reader either refuses them with PrefFormatError or
// returns values that survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/PrefFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mf::PrefFile::Values values;
    try {
        values = mf::PrefFile::parse(text);
    } catch (const mf::PrefFormatError&) {
        return 0;
    }
    if (mf::PrefFile::parse(mf::PrefFile::serialize(values)) != values) std::abort();
    return 0;
}
