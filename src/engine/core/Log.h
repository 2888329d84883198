#pragma once

#include <optional>
#include <ostream>
#include <streambuf>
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
    void say(LogLevel level, const std::string& message);

private:
    void write(LogLevel level, const char* label, const std::string& message);

    LogLevel level_;
    std::ostream& out_;
};

// A stream whose every line becomes one message of the log, for the parts that report on
// a stream (the prefs, settings and analytics files). A leading "mirefang: " is dropped: the
// log names the game itself.
class LogStream : public std::ostream {
public:
    LogStream(Log& log, LogLevel level);

private:
    class Lines : public std::streambuf {
    public:
        Lines(Log& log, LogLevel level) : log_(log), level_(level) {}

    protected:
        int_type overflow(int_type c) override;

    private:
        Log& log_;
        LogLevel level_;
        std::string line_;
    };
    Lines lines_;
};

}  // namespace mf
