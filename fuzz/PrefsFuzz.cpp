// Any bytes in the prefs file: the reader either refuses them with PrefFormatError or
// returns the good values, which survive being written and read again unchanged; the strict
// reading agrees with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/PrefFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mf::PrefFile::Reading reading;
    try {
        reading = mf::PrefFile::read(text);
    } catch (const mf::PrefFormatError&) {
        return 0;
    }
    if (mf::PrefFile::parse(mf::PrefFile::serialize(reading.values)) != reading.values) std::abort();
    if (reading.dropped.size() > 100000) std::abort();  // what was wrong is said in excerpts
    bool strictRefused = false;
    try {
        if (mf::PrefFile::parse(text) != reading.values) std::abort();
    } catch (const mf::PrefFormatError&) {
        strictRefused = true;
    }
    if (strictRefused == reading.dropped.empty()) std::abort();
    return 0;
}
