#pragma once

#include <string>

namespace mf {

// The engineers' record of every observable change: one line `<t> <kind> <details>`.
// The engine writes it; game code never does.
class Trace {
public:
    virtual ~Trace() = default;
    virtual void line(const std::string& kind, const std::string& details) = 0;
};

// A text as a JSON string literal, for trace details.
std::string quoted(const std::string& text);

}  // namespace mf
