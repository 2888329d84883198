#pragma once

// Readable, stable names for parameterised cases, so `ctest -R` and `--rerun-failed` find a
// case again: without a name generator a case is named by its index or a dump of its bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace mf {

// A number as part of a name: 4 -> "4", 0.5 -> "0p5", -35 -> "m35".
inline std::string numberName(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    std::string name;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '.')
            name += 'p';
        else if (*c == '-')
            name += 'm';
        else if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name;
}

// A description as one name: "unknown object key" -> "UnknownObjectKey".
inline std::string wordsName(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (char c : words) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

// Cases that are plain numbers: numbered("Level") names the case 7 "Level7".
inline auto numbered(std::string prefix) {
    return [prefix](const auto& info) { return prefix + numberName(static_cast<double>(info.param)); };
}

// Cases that are words themselves: "MainMenu", "box".
inline auto worded() {
    return [](const auto& info) { return wordsName(info.param); };
}

}  // namespace mf
