/*
 * Forwards each event to the wrapped logger, then traces it.
 */
#include "TracedAnalytics.h"

#include "Trace.h"

namespace mf {

void TracedAnalytics::logEvent(const std::string& name) {
    sink_.logEvent(name);
    trace_.line("event", name);
}

}  // namespace mf
