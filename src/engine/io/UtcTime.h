#pragma once

#include <chrono>
#include <string>

namespace mf {

// "2024-05-01T12:34:56.789Z": the moment in UTC, ISO 8601 with milliseconds.
std::string utcIsoMillis(std::chrono::system_clock::time_point moment);
// "20240501T123456Z": the moment in UTC to the second, safe in a file name on every system.
std::string utcCompact(std::chrono::system_clock::time_point moment);

}  // namespace mf
