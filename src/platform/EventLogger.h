#pragma once

#include <string>

namespace mf {

// The analytics event logger: an event is only a name.
class EventLogger {
public:
    virtual ~EventLogger() = default;
    virtual void logEvent(const std::string& name) = 0;
};

}  // namespace mf
