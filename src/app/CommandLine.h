#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace mf {

// A command line the game refuses; the message is the one line shown on stderr.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line of mirefang asks for.
struct CommandLine {
    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    struct Range {
        int first = 1;
        int last = 25;
        friend bool operator==(const Range&, const Range&) = default;
    };
    struct Screenshot {
        double seconds = 0.0;
        std::filesystem::path file;
        friend bool operator==(const Screenshot&, const Screenshot&) = default;
    };

    bool headless = false;
    std::optional<std::filesystem::path> prefs;
    std::optional<std::filesystem::path> data;  // the content folder
    std::optional<std::string> analytics;       // a path, or "-" for standard output
    std::optional<std::string> trace;           // a path, or "-" for standard output
    std::optional<std::filesystem::path> script;
    std::optional<int32_t> level;
    std::optional<int32_t> crocodile;
    std::optional<double> maxSeconds;
    double frameSeconds = 1.0 / 60.0;
    LogLevel logLevel = LogLevel::Warn;
    bool help = false;
    bool version = false;
    bool offline = false;
    bool autoplay = false;
    std::optional<Range> levels;
    std::optional<Range> again;  // levels the bot plays once more after the last of `levels`
    std::optional<Size> window;
    bool fullscreen = false;
    std::vector<Screenshot> screenshots;  // --screenshot, each one given
    bool stats = false;
    std::optional<int32_t> jobs;   // the autoplay's levels in that many processes at once
    std::string quality = "auto";  // low, medium, high, or auto: chosen from the first frames' times
    std::optional<std::filesystem::path> record;     // the run's inputs, as a script
    std::optional<std::filesystem::path> benchmark;  // the window's frames, one CSV row each

    // The shortest headless frame, in seconds.
    static constexpr double kShortestFrame = 0.001;

    // The arguments after the program name; throws UsageError.
    static CommandLine parse(const std::vector<std::string>& arguments);
    // Numbers taken as given that name nothing in the game, one line each.
    std::vector<std::string> cautions() const;
    static std::string usage();
};

}  // namespace mf
