#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace mf {

namespace {

class Reader {
public:
    explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool done() const { return next_ >= arguments_.size(); }
    const std::string& take() { return arguments_[next_++]; }
    const std::string& value(const std::string& option) {
        if (done()) throw UsageError(option + " needs a value");
        return take();
    }

private:
    const std::vector<std::string>& arguments_;
    size_t next_ = 0;
};

int64_t wholeNumber(const std::string& option, const std::string& text, int64_t low, int64_t high) {
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || number < low || number > high) {
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    }
    return number;
}

double seconds(const std::string& option, const std::string& text, bool zeroAllowed) {
    errno = 0;
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(number) || number < 0.0 ||
        (!zeroAllowed && number == 0.0)) {
        throw UsageError(option + " takes a number of seconds" + (zeroAllowed ? "" : " above 0") +
                         ", not \"" + text + "\"");
    }
    return number;
}

std::pair<std::string, std::string> split(const std::string& text, char separator) {
    size_t at = text.find(separator);
    if (at == std::string::npos) return {text, ""};
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    CommandLine line;
    Reader in(arguments);
    while (!in.done()) {
        const std::string option = in.take();
        if (option == "--headless") {
            line.headless = true;
        } else if (option == "--prefs") {
            line.prefs = in.value(option);
            if (line.prefs->empty()) throw UsageError("--prefs needs a file");
        } else if (option == "--analytics") {
            line.analytics = in.value(option);
            if (line.analytics->empty()) throw UsageError("--analytics needs a file or -");
        } else if (option == "--trace") {
            line.trace = in.value(option);
            if (line.trace->empty()) throw UsageError("--trace needs a file or -");
        } else if (option == "--script") {
            line.script = in.value(option);
            if (line.script->empty()) throw UsageError("--script needs a file");
        } else if (option == "--level") {
            line.level = static_cast<int32_t>(wholeNumber(option, in.value(option), kIntMin, kIntMax));
        } else if (option == "--crocodile") {
            line.crocodile = static_cast<int32_t>(wholeNumber(option, in.value(option), kIntMin, kIntMax));
        } else if (option == "--max-seconds") {
            line.maxSeconds = seconds(option, in.value(option), true);
        } else if (option == "--frame-dt") {
            line.frameSeconds = seconds(option, in.value(option), false);
            if (line.frameSeconds > 1.0) throw UsageError("--frame-dt takes at most 1 second");
        } else if (option == "--log-level") {
            const std::string& name = in.value(option);
            auto level = parseLogLevel(name);
            if (!level)
                throw UsageError("--log-level takes error, warn, info or debug, not \"" + name + "\"");
            line.logLevel = *level;
        } else if (option == "--help") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--offline") {
            line.offline = true;
        } else if (option == "--autoplay") {
            line.autoplay = true;
        } else if (option == "--levels") {
            const std::string& text = in.value(option);
            auto [first, last] = split(text, '-');
            if (last.empty()) throw UsageError("--levels takes A-B, not \"" + text + "\"");
            Range range{static_cast<int>(wholeNumber(option, first, 1, 25)),
                        static_cast<int>(wholeNumber(option, last, 1, 25))};
            if (range.first > range.last) throw UsageError("--levels " + text + " runs backwards");
            line.levels = range;
        } else if (option == "--window") {
            const std::string& text = in.value(option);
            auto [width, height] = split(text, 'x');
            if (height.empty()) throw UsageError("--window takes WxH, not \"" + text + "\"");
            line.window = Size{static_cast<int>(wholeNumber(option, width, 1, 16384)),
                               static_cast<int>(wholeNumber(option, height, 1, 16384))};
        } else if (option == "--fullscreen") {
            line.fullscreen = true;
        } else if (option == "--screenshot") {
            double at = seconds(option, in.value(option), true);
            std::string file = in.value(option);
            if (file.empty()) throw UsageError("--screenshot needs a file");
            line.screenshot = Screenshot{at, file};
        } else if (option == "--stats") {
            line.stats = true;
        } else if (option == "--jobs") {
            line.jobs = static_cast<int32_t>(wholeNumber(option, in.value(option), 1, 256));
        } else if (option == "--quality") {
            const std::string& name = in.value(option);
            if (name != "low" && name != "medium" && name != "high" && name != "auto")
                throw UsageError("--quality takes low, medium, high or auto, not \"" + name + "\"");
            line.quality = name;
        } else {
            throw UsageError("unknown option \"" + option + "\" (see --help)");
        }
    }
    return line;
}

std::string CommandLine::usage() {
    return "usage: mirefang [--headless] [--prefs PATH] [--analytics PATH|-] [--trace PATH|-] [--script "
           "PATH]\n"
           "                [--level N] [--crocodile K] [--max-seconds S] [--frame-dt S]\n"
           "                [--log-level error|warn|info|debug] [--help] [--version] [--offline] "
           "[--autoplay]\n"
           "                [--levels A-B] [--window WxH] [--fullscreen] [--screenshot T PATH] [--stats]\n"
           "                [--jobs N]\n"
           "                [--quality low|medium|high|auto]\n";
}

}  // namespace mf
