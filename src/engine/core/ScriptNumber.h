#pragma once

#include <string>

namespace mf {

// The shortest text that reads back as exactly this number, as script lines write times
// and stick positions.
std::string scriptNumber(double value);
std::string scriptNumber(float value);

}  // namespace mf
