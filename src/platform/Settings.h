#pragma once

#include <string>

namespace mf {

// Text settings from content (web addresses, share texts). A missing key throws GameError.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::string text(const std::string& key) const = 0;
};

}  // namespace mf
