/*
 * Turns the program's arguments into a CommandLine, or throws UsageError with a one-line message
 * at the first thing it cannot accept. A Reader walks the arguments once from left to right; parse
 * takes an option, pulls the values it needs from the same Reader and hands them to the helpers
 * for numbers, seconds and ranges. Rules that involve two options wait until all arguments are
 * read, so the order on the line does not matter to them. A level or crocodile number that names
 * nothing in the game is still accepted, and cautions reports it afterwards.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/io/InputFile.h"

namespace mf {

namespace {

// A cursor over the arguments. It refers to the caller's vector, and take and value return
// references into it, so the vector must outlive the Reader and stay unchanged while those are in
// use.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool done() const { return next_ >= arguments_.size(); }
    // Has no bounds check of its own: call it only while done is false.
    const std::string& take() { return arguments_[next_++]; }
    // Takes the next argument whatever it looks like: in `--prefs --headless` the second word
    // becomes the file name, not an option.
    const std::string& value(const std::string& option) {
        if (done()) throw UsageError(option + " needs a value");
        return take();
    }

private:
    const std::vector<std::string>& arguments_;
    size_t next_ = 0;
};

// Accepts the text only when strtoll used all of it and the number lies from low to high, both
// included. "12x" stops at the x and is refused.
int64_t wholeNumber(const std::string& option, const std::string& text, int64_t low, int64_t high) {
    // strtoll reports overflow through errno and does not reset it on success, so an old ERANGE
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test: strtoll leaves end on the terminating zero, which looks like
    // a complete read.
    if (text.empty() || *end != '\0' || errno == ERANGE || number < low || number > high) {
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + excerpt(text) + "\"");
    }
    return number;
}

// The same whole-text check for a decimal number. The finite test is there because strtod reads
// "inf" and "nan" without an error. Zero passes only with zeroAllowed, so `--max-seconds 0` is
// valid and `--frame-dt 0` is not.
double seconds(const std::string& option, const std::string& text, bool zeroAllowed) {
    errno = 0;
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(number) || number < 0.0 ||
        (!zeroAllowed && number == 0.0)) {
        throw UsageError(option + " takes a number of seconds" + (zeroAllowed ? "" : " above 0") +
                         ", not \"" + excerpt(text) + "\"");
    }
    return number;
}

// Cuts at the first separator only: "1-2-3" gives "1" and "2-3", which the number check then
// refuses. The second half is empty both when the separator is missing and when nothing follows
// it.
std::pair<std::string, std::string> split(const std::string& text, char separator) {
    size_t at = text.find(separator);
    if (at == std::string::npos) return {text, ""};
    return {text.substr(0, at), text.substr(at + 1)};
}

// Levels A-B, both from 1 to 25; a lone level N as N-N where `single` allows one.
CommandLine::Range levelRange(const std::string& option, const std::string& text, bool single) {
    // Tested on the text itself, since split gives an empty second half for "5" and for "5-"
    // alike. The first may become 5-5; the second goes on to wholeNumber and is refused there.
    const bool lone = text.find('-') == std::string::npos;
    if (lone && !single) throw UsageError(option + " takes A-B, not \"" + excerpt(text) + "\"");
    auto [first, last] = split(text, '-');
    const auto from = static_cast<int>(wholeNumber(option, first, 1, 25));
    CommandLine::Range range{from, lone ? from : static_cast<int>(wholeNumber(option, last, 1, 25))};
    // Equal ends pass, so 7-7 is a range of one level.
    if (range.first > range.last) throw UsageError(option + " " + excerpt(text) + " runs backwards");
    return range;
}

}  // namespace

// A repeated option overwrites its earlier value, except --screenshot, which adds an entry each
// time. Any error leaves by exception, so the caller gets no half-filled result; this holds after
// --help too, where a later bad argument still throws.
CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    // Limits of the field's type, which keep the int32_t casts below lossless. Whether the number
    // names a level is left to cautions.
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
            // An empty argument would otherwise count as given and leave a set optional with an
            // empty path in it.
            if (line.prefs->empty()) throw UsageError("--prefs needs a file");
        } else if (option == "--data") {
            line.data = in.value(option);
            if (line.data->empty()) throw UsageError("--data needs a folder");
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
            const std::string& text = in.value(option);
            // Three limits in a row: seconds refuses 0 and below, then come the upper bound of 1
            // and the lower bound of 0.001, both allowed themselves.
            line.frameSeconds = seconds(option, text, false);
            if (line.frameSeconds > 1.0) throw UsageError("--frame-dt takes at most 1 second");
            // Shorter frames would take the run for ever to reach any time at all.
            if (line.frameSeconds < kShortestFrame)
                throw UsageError("--frame-dt takes at least 0.001 seconds, not \"" + excerpt(text) + "\"");
        } else if (option == "--log-level") {
            const std::string& name = in.value(option);
            auto level = parseLogLevel(name);
            if (!level)
                throw UsageError("--log-level takes error, warn, info or debug, not \"" + excerpt(name) +
                                 "\"");
            line.logLevel = *level;
        } else if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version" || option == "-V") {
            line.version = true;
        } else if (option == "--offline") {
            line.offline = true;
        } else if (option == "--autoplay") {
            line.autoplay = true;
        } else if (option == "--levels") {
            line.levels = levelRange(option, in.value(option), false);
        } else if (option == "--again") {
            // The true lets a lone level through: `--again 4` means 4-4, while `--levels 4` is
            // refused.
            line.again = levelRange(option, in.value(option), true);
        } else if (option == "--window") {
            const std::string& text = in.value(option);
            auto [width, height] = split(text, 'x');
            // Catches "800" and "800x". "x600" gets past this line and fails as a width, because
            // wholeNumber refuses empty text.
            if (height.empty()) throw UsageError("--window takes WxH, not \"" + excerpt(text) + "\"");
            line.window = Size{static_cast<int>(wholeNumber(option, width, 1, 16384)),
                               static_cast<int>(wholeNumber(option, height, 1, 16384))};
        } else if (option == "--fullscreen") {
            line.fullscreen = true;
        } else if (option == "--screenshot") {
            // Each call moves the Reader on, so the time must be read before the file, in separate
            // statements.
            double at = seconds(option, in.value(option), true);
            std::string file = in.value(option);
            if (file.empty()) throw UsageError("--screenshot needs a file");
            line.screenshots.push_back(Screenshot{at, file});
        } else if (option == "--stats") {
            line.stats = true;
        } else if (option == "--jobs") {
            // The lower limit matters to runLevelJobs: it waits while N or more children are
            // running, so with an N of 0 it would never start one.
            line.jobs = static_cast<int32_t>(wholeNumber(option, in.value(option), 1, 256));
        } else if (option == "--quality") {
            const std::string& name = in.value(option);
            if (name != "low" && name != "medium" && name != "high" && name != "auto")
                throw UsageError("--quality takes low, medium, high or auto, not \"" + excerpt(name) + "\"");
            line.quality = name;
        } else if (option == "--record") {
            line.record = in.value(option);
            if (line.record->empty()) throw UsageError("--record needs a file");
        } else if (option == "--benchmark") {
            line.benchmark = in.value(option);
            if (line.benchmark->empty()) throw UsageError("--benchmark needs a file");
        } else {
            throw UsageError("unknown option \"" + excerpt(option) + "\" (see --help)");
        }
    }
    // These pairs exclude each other wherever they stand on the line, so they can be tested only
    // after the loop.
    if (line.jobs && line.record) throw UsageError("--record goes with one process, not --jobs");
    if (line.jobs && line.again) throw UsageError("--again goes with one process, not --jobs");
    if (line.headless && line.benchmark) throw UsageError("--benchmark times the window, not --headless");
    return line;
}

// Looks only at options that were given; an unset one adds nothing. `--level 30` passes parse and
// yields one line here, and an empty list means there is nothing to mention.
std::vector<std::string> CommandLine::cautions() const {
    std::vector<std::string> said;
    if (level && (*level < 1 || *level > 25))
        said.push_back("--level " + std::to_string(*level) + " is not one of the levels 1 to 25");
    if (crocodile && (*crocodile < 0 || *crocodile > 3))
        said.push_back("--crocodile " + std::to_string(*crocodile) + " is not one of the crocodiles 0 to 3");
    return said;
}

// Joins a handwritten synopsis and a table of options. Neither is tied to parse, so a new option
// has to be added in all three places.
std::string CommandLine::usage() {
    struct Option {
        const char* spelling;  // as in the synopsis
        const char* does;
    };
    static const Option kOptions[] = {
        {"--headless", "no window and no sound; fixed frames, so a run repeats exactly"},
        {"--prefs PATH", "the preferences file to use instead of the default one"},
        {"--analytics PATH|-", "where level events go: a file, or - for standard output"},
        {"--trace PATH|-", "writes one line per observable change (<t> <kind> <details>)"},
        {"--script PATH", "plays the input lines of a script file"},
        {"--level N", "starts straight in level N"},
        {"--crocodile K", "plays with crocodile K (counted from 0)"},
        {"--max-seconds S", "ends the run after S seconds of app time"},
        {"--frame-dt S", "the length of a headless frame, 0.001 to 1 s (1/60 s by default)"},
        {"--log-level L", "how much the game says on standard error: error, warn, info or debug"},
        {"--offline", "the internet counts as unreachable (web links stay shut)"},
        {"--autoplay", "the bot plays levels A to B of --levels (else from --level, or 1, to 25)"},
        {"--levels A-B", "the levels the bot plays"},
        {"--again N[-M]", "once the bot has won level B, it goes home and plays level N (to M) once more"},
        {"--window WxH", "the window's size"},
        {"--fullscreen", "the whole screen, for this run (F11 switches and keeps the choice)"},
        {"--screenshot T PATH", "saves a picture of the window at app time T"},
        {"--stats", "prints frame and physics figures at the end"},
        {"--jobs N", "with --headless --autoplay: each level in its own process, N at a time"},
        {"--record PATH", "writes the run's inputs as a script that replays it headless"},
        {"--benchmark PATH.csv", "the window uncapped, each frame's times in a CSV file"},
        {"--quality Q",
         "what the window's looks may cost: low, medium, high, or auto (from the first frames)"},
        {"--data DIR", "the content folder to play from (scenes, models, animators)"},
        {"-h, --help", "prints this help and exits"},
        {"-V, --version", "prints the version and exits"},
    };
    std::string text =
        "usage: mirefang [--headless] [--prefs PATH] [--analytics PATH|-] [--trace PATH|-] [--script "
        "PATH]\n"
        "                [--level N] [--crocodile K] [--max-seconds S] [--frame-dt S]\n"
        "                [--log-level error|warn|info|debug] [--help] [--version] [--offline] "
        "[--autoplay]\n"
        "                [--levels A-B] [--again N[-M]] [--window WxH] [--fullscreen] [--screenshot T PATH] "
        "[--stats]\n"
        "                [--jobs N] [--record PATH] [--benchmark PATH.csv]\n"
        "                [--quality low|medium|high|auto]\n"
        "                [--data DIR]\n\n";
    for (const Option& option : kOptions) {
        std::string spelling = option.spelling;
        // Pads to 22 characters, or by two spaces where the spelling is too long for that, so a
        // gap remains in either case. "--level N" has 9 characters and gets 13 spaces.
        spelling.resize(std::max<size_t>(spelling.size() + 2, 22), ' ');
        text += "  " + spelling + option.does + "\n";
    }
    return text;
}

}  // namespace mf
