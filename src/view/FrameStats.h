#pragma once

#include <string>
#include <vector>

namespace mf {

// Wall-clock frame times of one run, summed up in the one line --stats prints at exit.
class FrameStats {
public:
    void addFrame(double wallMilliseconds) { frameMs_.push_back(wallMilliseconds); }
    int frames() const { return static_cast<int>(frameMs_.size()); }

    // Nearest-rank percentile (0 < p <= 100) of the frame times; 0 without frames.
    double percentile(double p) const;
    double maxMs() const;

    // "stats frames=N app_seconds=S wall_seconds=W frame_ms_p50=A frame_ms_p95=B
    // frame_ms_p99=C frame_ms_max=D peak_rss_mb=M"
    std::string line(double appSeconds, double wallSeconds, double peakRssMb) const;

    // The process's peak resident set so far, in MiB.
    static double peakRssMb();
    // Seconds since this process started (to the system clock's tick, 10 ms).
    static double processSeconds();

private:
    std::vector<double> frameMs_;
};

}  // namespace mf
