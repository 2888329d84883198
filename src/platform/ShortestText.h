#pragma once

#include <string>

namespace mf {

// The shortest decimal text that reads back as exactly `value` (a float or a double): the fewest significant
// digits that round-trip, written plainly ("12", "0.5") unless the exponent form is shorter
// ("1e+10"), as std::to_chars writes it; a whole number in the plain form is written
// out exactly ("1890259072"). Made from printf and strtof alone, so every
// platform's C library gives the same text.
std::string shortestText(float value);
std::string shortestText(double value);

}  // namespace mf
