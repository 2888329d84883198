#include "view/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mf {

double FrameStats::percentile(double p) const {
    if (frameMs_.empty()) return 0.0;
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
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

}  // namespace mf
