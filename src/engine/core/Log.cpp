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

void Log::write(LogLevel level, const char* label, const std::string& message) {
    if (shows(level)) out_ << "mirefang: " << label << ": " << message << '\n' << std::flush;
}

}  // namespace mf
