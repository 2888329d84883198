#pragma once

#include <string>
#include <vector>

#include "platform/EventLogger.h"

namespace mf {

// The analytics of a test launch, kept in memory in the order they were logged.
class MemoryAnalytics final : public EventLogger {
public:
    void logEvent(const std::string& name) override { events_.push_back(name); }
    const std::vector<std::string>& events() const { return events_; }

private:
    std::vector<std::string> events_;
};

}  // namespace mf
