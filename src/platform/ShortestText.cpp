#include "platform/ShortestText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mf {

namespace {

struct Decimal {
    std::string digits;  // significant digits, the first one not zero
    int exponent = 0;    // of the first digit
};

float readBack(const char* text, float) {
    return std::strtof(text, nullptr);
}
double readBack(const char* text, double) {
    return std::strtod(text, nullptr);
}

// The correctly rounded decimal with the fewest significant digits that reads back as
// `magnitude`. The nearest n-digit decimal round-trips whenever any n-digit one does; 9
// digits always do for a float, 17 for a double.
template <class Real>
Decimal fewestDigits(Real magnitude) {
    constexpr int kMostDigits = sizeof(Real) == sizeof(float) ? 9 : 17;
    char text[48];
    for (int precision = 1;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
        if (readBack(text, magnitude) == magnitude || precision >= kMostDigits) break;
    }
    Decimal d;
    char* mark = text;
    for (; *mark != 'e'; ++mark) {
        if (*mark != '.') d.digits += *mark;
    }
    d.exponent = std::atoi(mark + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string plain(double magnitude, const Decimal& d) {
    int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        // A whole number is written out exactly rather than padded with zeros.
        char text[400];  // the largest double has 309 digits
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    if (d.exponent >= 0) {
        const int whole = d.exponent + 1;  // digits before the point
        return d.digits.substr(0, static_cast<size_t>(whole)) + "." +
               d.digits.substr(static_cast<size_t>(whole));
    }
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

template <class Real>
std::string shortest(Real value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    Decimal d = fewestDigits(std::fabs(value));
    std::string fixed = plain(static_cast<double>(std::fabs(value)), d);
    std::string exponent = scientific(d);
    // A tie goes to the plain form.
    return sign + (exponent.size() < fixed.size() ? exponent : fixed);
}

}  // namespace

std::string shortestText(float value) {
    return shortest(value);
}

std::string shortestText(double value) {
    return shortest(value);
}

}  // namespace mf
