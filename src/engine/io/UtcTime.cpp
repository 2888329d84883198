/*
 * Formats a system clock moment as UTC text in two layouts, both built from the calendar fields
 * and millisecond remainder that breakDown() returns.
 */
#include "engine/io/UtcTime.h"

#include <cstdio>
#include <ctime>

namespace mf {
namespace {

struct Broken {
    std::tm fields{};
    int millis = 0;
};

// Flooring keeps the remainder within 0 to 999: one millisecond before the epoch becomes second -1
// plus 999 ms, printed as 1969-12-31T23:59:59.999Z.
Broken breakDown(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // floor, not a cast: a moment before 1970 must not round toward the epoch.
    const auto seconds = floor<std::chrono::seconds>(moment);
    Broken broken;
    broken.millis = static_cast<int>(duration_cast<milliseconds>(moment - seconds).count());
    const std::time_t whole = system_clock::to_time_t(seconds);
    // gmtime_r fills our own struct; gmtime's shared buffer could be overwritten by another
    // thread.
    gmtime_r(&whole, &broken.fields);
    return broken;
}

}  // namespace

std::string utcIsoMillis(std::chrono::system_clock::time_point moment) {
    const Broken b = breakDown(moment);
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", b.fields.tm_year + 1900,
                  b.fields.tm_mon + 1, b.fields.tm_mday, b.fields.tm_hour, b.fields.tm_min, b.fields.tm_sec,
                  b.millis);
    return text;
}

std::string utcCompact(std::chrono::system_clock::time_point moment) {
    const Broken b = breakDown(moment);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", b.fields.tm_year + 1900,
                  b.fields.tm_mon + 1, b.fields.tm_mday, b.fields.tm_hour, b.fields.tm_min, b.fields.tm_sec);
    return text;
}

}  // namespace mf
