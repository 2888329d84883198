#pragma once

#include "platform/EventLogger.h"

namespace mf {

class Trace;

// The analytics logger as the game sees it: every event is traced `event NAME`.
class TracedAnalytics final : public EventLogger {
public:
    TracedAnalytics(EventLogger& sink, Trace& trace) : sink_(sink), trace_(trace) {}
    void logEvent(const std::string& name) override;

private:
    EventLogger& sink_;
    Trace& trace_;
};

}  // namespace mf
