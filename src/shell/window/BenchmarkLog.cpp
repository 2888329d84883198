/*
 * Streams each frame's timings to a CSV file while keeping the counts and statistics that
 * summary() turns into one closing line, so the rows are never read back.
 */
#include "shell/window/BenchmarkLog.h"

#include <cstdio>
#include <stdexcept>

namespace mf {

namespace {
constexpr double kSlowMs = 1000.0 / 60.0;  // a frame that misses a 60 Hz display's refresh
}

BenchmarkLog::BenchmarkLog(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("--benchmark: cannot write " + file.string());
    // The column order here must match the format string in add().
    out_ << "frame,app_seconds,frame_ms,simulation_ms,render_ms,draw_calls,triangles\n";
}

void BenchmarkLog::add(const Row& row) {
    char text[192];
    std::snprintf(text, sizeof text, "%lld,%.6f,%.3f,%.3f,%.3f,%lld,%lld\n", static_cast<long long>(frames_),
                  row.appSeconds, row.frameMs, row.simulationMs, row.renderMs,
                  static_cast<long long>(row.drawCalls), static_cast<long long>(row.triangles));
    out_ << text;
    ++frames_;
    // Strictly over 16.667 ms: a frame of 16.6 is not counted, one of 16.7 is.
    if (row.frameMs > kSlowMs) ++slow_;
    stats_.addFrame(row.frameMs);
}

std::string BenchmarkLog::summary(double appSeconds, double wallSeconds, double firstFrameSeconds) const {
    char more[96];
    // 3 slow frames of 200 give 0.0150; with no frames the share is 0, not a division by zero.
    std::snprintf(more, sizeof more, " over_16_7_ms_share=%.4f first_frame_seconds=%.3f",
                  frames_ > 0 ? static_cast<double>(slow_) / static_cast<double>(frames_) : 0.0,
                  firstFrameSeconds);
    return stats_.line(appSeconds, wallSeconds, FrameStats::peakRssMb()) + more;
}

}  // namespace mf
