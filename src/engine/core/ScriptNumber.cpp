#include "ScriptNumber.h"

#include <charconv>
#include <cstdlib>

namespace mf {

std::string scriptNumber(double value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string scriptNumber(float value) {
    // Scripts read numbers as doubles and narrow them: take the float's own shortest text
    // when it survives that way, else the exact double.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    std::string shortest(text, written.ptr);
    if (static_cast<float>(std::strtod(shortest.c_str(), nullptr)) == value) return shortest;
    return scriptNumber(static_cast<double>(value));
}

}  // namespace mf
