/*
 * Holds a colour of four 8-bit channels that defaults to opaque white; equality compares alpha as
 * well.
 */
#pragma once

#include <cstdint>

namespace mf {

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static constexpr Color red() { return {255, 0, 0, 255}; }
    static constexpr Color white() { return {255, 255, 255, 255}; }
    friend bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

}  // namespace mf
