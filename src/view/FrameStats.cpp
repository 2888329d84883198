/*
 * Keeps frame times as raw samples and works the figures out when asked. The stats line sorts a
 * fresh copy of the samples for each of its three percentiles, then adds timings and memory use
 * passed in by the caller. The two process figures are read from the operating system and share
 * nothing with the samples.
 */
#include "view/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mf {

double FrameStats::percentile(double p) const {
    if (frameMs_.empty()) return 0.0;
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 frames, p = 95 gives ceil(9.5) = 10, the slowest, and p = 50 the
    // fifth. The clamp stops a rank of 0 from wrapping the index.
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameStats::maxMs() const {
    return frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end());
}

std::string FrameStats::line(double appSeconds, double wallSeconds, double peakRssMb) const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "stats frames=%d app_seconds=%.3f wall_seconds=%.3f frame_ms_p50=%.3f frame_ms_p95=%.3f "
                  "frame_ms_p99=%.3f frame_ms_max=%.3f peak_rss_mb=%.1f",
                  frames(), appSeconds, wallSeconds, percentile(50), percentile(95), percentile(99), maxMs(),
                  peakRssMb);
    return text;
}

double FrameStats::peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

double FrameStats::processSeconds() {
    // Field 22 of /proc/self/stat is the start in clock ticks since boot; /proc/uptime is now.
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    double now = 0.0;
    uptime >> now;
    size_t end = text.rfind(')');  // the program's name may hold spaces
    if (end == std::string::npos || !uptime) return 0.0;
    // Past the bracket and the space after it the next field is number 3, where the count below
    // starts.
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22)
            return now - std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return 0.0;
}

}  // namespace mf
