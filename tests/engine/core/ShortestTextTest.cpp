/*
 * Holds shortestText() to the exact text that std::to_chars gives without a format, for float and
 * double. A fixed table shows the expected forms, then edge values and random bit patterns are
 * compared in bulk, and a last test reads the text back. The random generators have fixed seeds,
 * so a failing value turns up again on the next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/ShortestText.h"

namespace mf {
namespace {

template <class Real>
std::string reference(Real value) {
    // The shortest form of a double needs at most 24 characters, so 64 is ample. to_chars writes
    // no terminating zero, which is why the string is built from the range.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc());
    return std::string(text, end);
}

// Reinterprets the bits and does not convert the number: 0x3f800000 gives 1.0f.
float fromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(ShortestText, WritesWhatTheCountdownShows) {
    // The shorter of plain and exponent notation wins: 100 stays "100" because "1e+02" is longer,
    // while 1e10 becomes "1e+10". 123456789 has no float of its own, and the nearest one is
    // 123456792. Negative zero keeps its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {{90.0f, "90"},
                 {247.0f, "247"},
                 {0.5f, "0.5"},
                 {12.25f, "12.25"},
                 {0.1f, "0.1"},
                 {-3.0f, "-3"},
                 {0.0f, "0"},
                 {-0.0f, "-0"},
                 {1e10f, "1e+10"},
                 {1.5e-7f, "1.5e-07"},
                 {100.0f, "100"},
                 {123456789.0f, "123456792"},
                 {3.4028235e38f, "3.4028235e+38"}};
    for (const auto& c : cases) EXPECT_EQ(shortestText(c.value), c.text) << c.text;
}

TEST(ShortestText, MatchesTheStandardLibraryOverManyValues) {
    std::vector<float> values = {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    for (int i = -2000; i <= 2000; ++i) values.push_back(static_cast<float>(i) * 0.1f);  // countdowns
    // Powers of ten from the subnormal range up to near the largest float, where the digit count
    // and the choice of notation change.
    for (int e = -45; e <= 38; ++e) values.push_back(std::pow(10.0f, static_cast<float>(e)));
    std::mt19937 bits(20261226);
    while (values.size() < 300000) {
        // Random bits spread the values over all exponents, which random numbers from a range
        // would not. NaN is left out.
        float value = fromBits(bits());
        if (!std::isnan(value)) values.push_back(value);
    }
    int mismatches = 0;
    for (float value : values) {
        // The counter rises only on a mismatch, because && skips it otherwise. All mismatches are
        // counted but only the first ten are printed.
        if (shortestText(value) != reference(value) && ++mismatches <= 10) {
            ADD_FAILURE() << "bits " << std::hex << std::bit_cast<uint32_t>(value) << ": "
                          << shortestText(value) << " != " << reference(value);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ShortestText, MatchesTheStandardLibraryForDoubles) {
    std::mt19937_64 bits(20261226);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        double value = std::bit_cast<double>(static_cast<uint64_t>(bits()));
        if (std::isnan(value)) continue;
        if (shortestText(value) != reference(value) && ++mismatches <= 10) {
            ADD_FAILURE() << std::hexfloat << value << ": " << shortestText(value)
                          << " != " << reference(value);
        }
    }
    // Fixed cases that random bits would hardly hit, among them the smallest subnormal and 1/60.
    for (double value : {0.1, 1.0 / 3.0, 1e300, 5e-324, 123.456, 60.0, 0.016666666666666666}) {
        EXPECT_EQ(shortestText(value), reference(value));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ShortestText, ReadsBackAsTheSameValue) {
    std::mt19937 bits(7);
    for (int i = 0; i < 100000; ++i) {
        float value = fromBits(bits());
        if (!std::isfinite(value)) continue;
        // Compares exactly, not within a tolerance: the text must carry enough digits to give back
        // the very same float. This check does not depend on to_chars.
        EXPECT_EQ(std::strtof(shortestText(value).c_str(), nullptr), value) << shortestText(value);
    }
}

}  // namespace
}  // namespace mf
