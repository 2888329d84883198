#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "platform/EventLogger.h"

namespace mf {

// Writes each event as one JSON line, `{"time": "2024-05-01T12:34:56.789Z", "event":
// "LevelStart7"}`, flushed at once so a crash loses nothing already logged.
class AnalyticsSink : public EventLogger {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    void logEvent(const std::string& name) override;

    // The line for one event, without its newline.
    static std::string line(std::chrono::system_clock::time_point time, const std::string& name);
    static std::chrono::system_clock::time_point systemNow();

protected:
    explicit AnalyticsSink(Clock clock) : clock_(std::move(clock)) {}
    // Where lines go, or nullptr while they are being dropped.
    virtual std::ostream* output() = 0;
    // The output refused a line.
    virtual void writeFailed() = 0;

private:
    Clock clock_;
};

// The default sink: appends to a file (its folder is created when missing). A file that
// cannot be opened or written costs one warning; events are dropped from then on. Once the
// file reaches `rotateAt` bytes it becomes `<file>.1` (replacing the older one) and a new
// file starts, so the log never grows without bound; a rename that fails costs one warning
// and the lines go on to the same file.
class JsonLinesFile final : public AnalyticsSink {
public:
    static constexpr std::uintmax_t kRotateAt = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path file, std::ostream& warnings = std::cerr,
                           Clock clock = systemNow, std::uintmax_t rotateAt = kRotateAt);

    const std::filesystem::path& path() const { return file_; }
    bool dropping() const { return !stream_.is_open(); }

protected:
    std::ostream* output() override;
    void writeFailed() override;

private:
    void open();
    void rotate();

    std::filesystem::path file_;
    std::ostream& warnings_;
    std::uintmax_t rotateAt_;
    bool rotating_ = true;
    std::ofstream stream_;
};

// `--analytics -`: the same lines on a stream, standard output by default.
class AnalyticsStream final : public AnalyticsSink {
public:
    explicit AnalyticsStream(std::ostream& out = std::cout, Clock clock = systemNow);

protected:
    std::ostream* output() override { return &out_; }
    void writeFailed() override { out_.clear(); }

private:
    std::ostream& out_;
};

}  // namespace mf
