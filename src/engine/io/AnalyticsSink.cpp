/*
 * Turns event names into JSON lines and appends them to a file or a stream. logEvent asks the
 * subclass for its output, writes and flushes one line, and reports to writeFailed when the stream
 * has gone bad. For the file, a closed stream_ is what marks events as dropped, so opening,
 * rotating and failing all show their result there.
 */
#include "engine/io/AnalyticsSink.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/io/UtcTime.h"

namespace mf {
namespace fs = std::filesystem;

void AnalyticsSink::logEvent(const std::string& name) {
    std::ostream* out = output();
    if (out == nullptr) return;
    *out << line(clock_(), name) << '\n';
    out->flush();
    if (!*out) writeFailed();
}

std::string AnalyticsSink::line(std::chrono::system_clock::time_point time, const std::string& name) {
    // The name goes through the JSON writer so quotes or stray bytes cannot break the line.
    const std::string event =
        nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "{\"time\": \"" + utcIsoMillis(time) + "\", \"event\": " + event + "}";
}

std::chrono::system_clock::time_point AnalyticsSink::systemNow() {
    return std::chrono::system_clock::now();
}

JsonLinesFile::JsonLinesFile(fs::path file, std::ostream& warnings, Clock clock, std::uintmax_t rotateAt)
    : AnalyticsSink(std::move(clock)), file_(std::move(file)), warnings_(warnings), rotateAt_(rotateAt) {
    open();
}

void JsonLinesFile::open() {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    // Skipped when the folder could not be made, so the one warning below covers both failures.
    if (!error) stream_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream_.is_open()) {
        warnings_ << "mirefang: cannot open the analytics file " << file_.string()
                  << (error ? " (" + error.message() + ")" : std::string()) << "; events are dropped\n";
        return;
    }
    // Appending starts at the end: where the file's size is read from.
    stream_.seekp(0, std::ios::end);
}

void JsonLinesFile::rotate() {
    stream_.close();
    fs::path old = file_;
    old += ".1";
    std::error_code error;
    fs::rename(file_, old, error);
    if (error) {
        warnings_ << "mirefang: cannot move the analytics file " << file_.string() << " to " << old.string()
                  << " (" << error.message() << "); it grows on\n";
        // Otherwise each later event would try the rename and warn again.
        rotating_ = false;
    }
    open();
}

std::ostream* JsonLinesFile::output() {
    if (!stream_.is_open()) return nullptr;
    // tellp gives -1 on failure, which must not reach the unsigned cast. The size is tested before
    // the line is written: with rotateAt_ at 100, a file of 99 bytes takes one more whole line and
    // is moved at the next event.
    const auto size = stream_.tellp();
    if (rotating_ && size >= 0 && static_cast<std::uintmax_t>(size) >= rotateAt_) rotate();
    return stream_.is_open() ? &stream_ : nullptr;
}

void JsonLinesFile::writeFailed() {
    warnings_ << "mirefang: cannot write to the analytics file " << file_.string()
              << "; events are dropped\n";
    // Closing makes output() return nullptr from now on, so the warning is not repeated.
    stream_.close();
}

AnalyticsStream::AnalyticsStream(std::ostream& out, Clock clock)
    : AnalyticsSink(std::move(clock)), out_(out) {}

}  // namespace mf
