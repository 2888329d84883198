// Any bytes as the command line (arguments split at NUL bytes): refused with UsageError, or
// a line whose numbers are inside the bounds the game runs with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    try {
        const mf::CommandLine line = mf::CommandLine::parse(arguments);
        if (!(line.frameSeconds >= mf::CommandLine::kShortestFrame && line.frameSeconds <= 1.0)) std::abort();
        if (line.levels && !(1 <= line.levels->first && line.levels->first <= line.levels->last &&
                             line.levels->last <= 25)) {
            std::abort();
        }
        for (const std::string& caution : line.cautions()) {
            if (caution.find('\n') != std::string::npos) std::abort();
        }
    } catch (const mf::UsageError& error) {
        for (const char* c = error.what(); *c != '\0'; ++c) {
            if (static_cast<unsigned char>(*c) < 0x20) std::abort();  // one line, no raw control bytes
        }
    }
    return 0;
}
