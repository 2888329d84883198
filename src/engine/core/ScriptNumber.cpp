#include "ScriptNumber.h"

#include <cstdlib>

#include "platform/ShortestText.h"

namespace mf {

std::string scriptNumber(double value) {
    return shortestText(value);
}

std::string scriptNumber(float value) {
    // Scripts read numbers as doubles and narrow them: take the float's own shortest text
    // when it survives that way, else the exact double.
    std::string shortest = shortestText(value);
    if (static_cast<float>(std::strtod(shortest.c_str(), nullptr)) == value) return shortest;
    return scriptNumber(static_cast<double>(value));
}

}  // namespace mf
