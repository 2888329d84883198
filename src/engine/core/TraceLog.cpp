/*
 * Formats each line once, then hands the same text to the stream and the list, whichever of them
 * is set.
 */
#include "TraceLog.h"

#include <cstdio>

namespace mf {

TraceLog::TraceLog(std::ostream* out, std::vector<std::string>* lines) : out_(out), lines_(lines) {}

std::string TraceLog::format(double seconds, const std::string& kind, const std::string& details) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", seconds);
    std::string text = std::string(time) + " " + kind;
    if (!details.empty()) text += " " + details;
    return text;
}

void TraceLog::line(const std::string& kind, const std::string& details) {
    std::string text = format(clock_ ? clock_() : 0.0, kind, details);
    if (out_) *out_ << text << '\n' << std::flush;
    // Moving the text is fine only because the stream has already written it.
    if (lines_) lines_->push_back(std::move(text));
}

}  // namespace mf
