#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace mf {

enum class LogLevel { Error, Warn, Info, Debug };

// "error", "warn", "info", "debug"; nullopt for anything else.
std::optional<LogLevel> parseLogLevel(const std::string& name);

// The engineers' messages on standard error, filtered by the --log-level.
class Log {
public:
    explicit Log(LogLevel level, std::ostream& out);

    LogLevel level() const { return level_; }
    bool shows(LogLevel level) const { return level <= level_; }
    void error(const std::string& message) { write(LogLevel::Error, "error", message); }
    void warn(const std::string& message) { write(LogLevel::Warn, "warning", message); }
    void info(const std::string& message) { write(LogLevel::Info, "info", message); }
    void debug(const std::string& message) { write(LogLevel::Debug, "debug", message); }

private:
    void write(LogLevel level, const char* label, const std::string& message);

    LogLevel level_;
    std::ostream& out_;
};

}  // namespace mf
