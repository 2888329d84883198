/*
 * Writes messages that pass the level filter, flushing each one, and turns stream output into such
 * messages. LogStream has no buffer area, so characters arrive through overflow(), which gathers
 * them until a newline sends the line to Log::say().
 */
#include "Log.h"

namespace mf {

std::optional<LogLevel> parseLogLevel(const std::string& name) {
    if (name == "error") return LogLevel::Error;
    if (name == "warn") return LogLevel::Warn;
    if (name == "info") return LogLevel::Info;
    if (name == "debug") return LogLevel::Debug;
    return std::nullopt;
}

Log::Log(LogLevel level, std::ostream& out) : level_(level), out_(out) {}

void Log::say(LogLevel level, const std::string& message) {
    static const char* const kLabels[] = {"error", "warning", "info", "debug"};
    // The labels must keep the order of LogLevel, whose value is the index.
    write(level, kLabels[static_cast<int>(level)], message);
}

void Log::write(LogLevel level, const char* label, const std::string& message) {
    if (shows(level)) out_ << "mirefang: " << label << ": " << message << '\n' << std::flush;
}

// The base starts without a buffer because lines_ is constructed after it; rdbuf() then attaches
// it and clears the error state.
LogStream::LogStream(Log& log, LogLevel level) : std::ostream(nullptr), lines_(log, level) {
    rdbuf(&lines_);
}

LogStream::Lines::int_type LogStream::Lines::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) != '\n') {
        line_ += traits_type::to_char_type(c);
        return c;
    }
    // Dropped because write() adds the same prefix. Text without a final newline stays in line_
    // unreported.
    static const std::string kGame = "mirefang: ";
    log_.say(level_, line_.rfind(kGame, 0) == 0 ? line_.substr(kGame.size()) : line_);
    line_.clear();
    return c;
}

}  // namespace mf
