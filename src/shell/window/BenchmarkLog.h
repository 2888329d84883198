#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "view/FrameStats.h"

namespace mf {

// --benchmark PATH.csv: one row per shown frame, and a closing summary in the --stats form.
class BenchmarkLog {
public:
    struct Row {
        double appSeconds = 0.0;
        double frameMs = 0.0;       // from the last frame shown to this one
        double simulationMs = 0.0;  // the engine's phases and the frame's input
        double renderMs = 0.0;      // building and submitting the draws, not waiting for the swap
        int64_t drawCalls = 0;
        int64_t triangles = 0;
    };

    // Throws std::runtime_error when the file cannot be written.
    explicit BenchmarkLog(const std::filesystem::path& file);

    void add(const Row& row);
    // "stats ... frame_ms_p95=B ... peak_rss_mb=M over_16_7_ms_share=F first_frame_seconds=S"
    std::string summary(double appSeconds, double wallSeconds, double firstFrameSeconds) const;

private:
    std::ofstream out_;
    FrameStats stats_;
    int64_t frames_ = 0;
    int64_t slow_ = 0;
};

}  // namespace mf
