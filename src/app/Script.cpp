/*
 * Reads an input script into a list of actions and plays them into an Engine as app time passes.
 * parse takes one line at a time: a time, a verb and its arguments. The frame, end, prefs, level
 * and crocodile lines fill fields of their own, and the other verbs become actions. Times may not
 * go back, and feed relies on that order, since it only moves an index forward through the list. A
 * line that cannot be accepted ends the parse with a ScriptError naming the label and line.
 */
#include "Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/io/InputFile.h"
#include "engine/io/PrefFile.h"

namespace mf {

namespace {

// Accepts the text only if strtod used all of it and the result is finite, so "1.5x", "inf" and
// the overflowing "1e999" are refused. out is written even when the answer is false.
bool number(const std::string& text, double& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// Goes through double, which holds every int32_t exactly, so "3.0" and "1e2" count as whole and
// "3.5" does not. The range test must precede the cast, as converting a double that does not fit
// is undefined.
bool wholeNumber(const std::string& text, int32_t& out) {
    double value = 0.0;
    if (!number(text, value) || value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

// The text after the first two words of a line.
std::string afterVerb(const std::string& line) {
    // Works on the raw line, because rejoining the split words would lose the original spacing
    // inside the prefs text.
    std::istringstream words(line);
    std::string skipped;
    words >> skipped >> skipped;
    std::string rest;
    std::getline(words, rest);
    // For a blank rest the search gives npos, and erase then clears all of it.
    rest.erase(0, rest.find_first_not_of(" \t"));
    return rest;
}

}  // namespace

Script Script::load(const std::filesystem::path& file) {
    try {
        return parse(InputFile::read(file, kMaxBytes), file.string());
    } catch (const InputFileError& error) {
        // Turned into a ScriptError, so callers of load meet the same type for an unreadable file
        // as for a bad line.
        throw ScriptError(error.what());
    }
}

Script Script::parse(const std::string& text, const std::string& label) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    double last = 0.0;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number_ = 1; std::getline(lines, line); ++number_) {
        // Always throws, and the code below relies on it: parts[1], for one, is read straight
        // after the check that it exists.
        auto fail = [&](const std::string& what) {
            throw ScriptError(label + ":" + std::to_string(number_) + ": " + what);
        };
        // Without this, the carriage return of a Windows line end would stay in the text that
        // afterVerb cuts out.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty() || parts[0][0] == '#') continue;
        Action action;
        if (!number(parts[0], action.seconds) || action.seconds < 0.0)
            fail("\"" + excerpt(parts[0]) + "\" is not a time");
        // Equal times pass, so several actions can share a moment; they are played in the order of
        // the file.
        if (action.seconds < last) fail("time goes back");
        // Comments and blank lines may still follow the end, as they were skipped above; a second
        // end may not.
        if (script.end_) fail("nothing follows the end");
        last = action.seconds;
        if (parts.size() < 2) fail("a time needs an action");
        const std::string& verb = parts[1];
        size_t arguments = parts.size() - 2;
        if (verb == "click") {
            if (arguments < 1 || arguments > 2) fail("click takes an operation and an optional number");
            action.kind = Kind::Click;
            action.op = parts[2];
            if (arguments == 2) {
                int32_t value = 0;
                if (!wholeNumber(parts[3], value))
                    fail("\"" + excerpt(parts[3]) + "\" is not a whole number");
                action.arg = value;
            }
        } else if (verb == "press") {
            if (arguments != 1) fail("press takes an object id");
            action.kind = Kind::Press;
            action.op = parts[2];
        } else if (verb == "stick") {
            double x = 0.0, y = 0.0;
            // The count is tested first, so parts[2] and parts[3] are read only when they exist.
            if (arguments != 2 || !number(parts[2], x) || !number(parts[3], y)) fail("stick takes X and Y");
            action.kind = Kind::Stick;
            action.x = static_cast<float>(x);
            action.y = static_cast<float>(y);
        } else if (verb == "jump") {
            if (arguments != 0) fail("jump takes nothing");
            action.kind = Kind::Jump;
        } else if (verb == "crouch") {
            if (arguments != 1 || (parts[2] != "on" && parts[2] != "off")) fail("crouch takes on or off");
            action.kind = Kind::Crouch;
            action.on = parts[2] == "on";
        } else if (verb == "focus") {
            if (arguments != 1 || (parts[2] != "lost" && parts[2] != "gained"))
                fail("focus takes lost or gained");
            action.kind = Kind::Focus;
            action.on = parts[2] == "gained";
        } else if (verb == "camera") {
            double yaw = 0.0, pitch = 0.0;
            if (arguments != 2 || !number(parts[2], yaw) || !number(parts[3], pitch))
                fail("camera takes YAW and PITCH in degrees");
            action.kind = Kind::Camera;
            // x and y carry yaw and pitch here, and zoom keeps its steps in x; feed unpacks them
            // by kind.
            action.x = static_cast<float>(yaw);
            action.y = static_cast<float>(pitch);
        } else if (verb == "zoom") {
            double steps = 0.0;
            if (arguments != 1 || !number(parts[2], steps)) fail("zoom takes STEPS (positive in)");
            action.kind = Kind::Zoom;
            action.x = static_cast<float>(steps);
        } else if (verb == "quit") {
            if (arguments != 0) fail("quit takes nothing");
            action.kind = Kind::Quit;
        } else if (verb == "loaded") {
            if (arguments != 0) fail("loaded takes nothing");
            action.kind = Kind::Loaded;
        } else if (verb == "frame" || verb == "end") {
            if (arguments != 0) fail(verb + " takes nothing");
            if (verb == "frame") {
                // Frames must be strictly later than the one before, unlike actions.
                if (!script.frames_.empty() && action.seconds <= script.frames_.back())
                    fail("two frames at one time");
                script.frames_.push_back(action.seconds);
            } else {
                script.end_ = action.seconds;
            }
            // Skips the push_back at the end of the loop, since these lines are not actions.
            continue;
        } else if (verb == "prefs" || verb == "level" || verb == "crocodile") {
            // These describe what a run starts from. With the rule that time does not go back,
            // they cannot follow an entry later than 0.
            if (action.seconds != 0.0) fail(verb + " belongs at time 0");
            if (verb == "prefs") {
                try {
                    script.prefs_ = PrefFile::parse(afterVerb(line));
                } catch (const PrefFormatError& error) {
                    // Goes through fail so that the message gets the label and line number.
                    fail(std::string("prefs: ") + error.what());
                }
                continue;
            }
            int32_t value = 0;
            // Negative numbers are refused here, although --level and --crocodile on the command
            // line accept them.
            if (arguments != 1 || !wholeNumber(parts[2], value) || value < 0)
                fail(verb + " takes a whole number from 0");
            (verb == "level" ? script.level_ : script.crocodile_) = value;
            continue;
        } else {
            fail("unknown action \"" + excerpt(verb) + "\"");
        }
        script.actions_.push_back(std::move(action));
    }
    return script;
}

bool Script::switchesLoads() const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [](const Action& a) { return a.kind == Kind::Loaded; });
}

// Plays what is due by appSeconds and leaves next_ at the first action still to come, so each is
// played once. A call with an earlier time than the last plays nothing.
void Script::feed(Engine& engine, double appSeconds) {
    // The margin absorbs rounding: ten frames of 0.1 add up to 0.9999999999999999, and an action
    // at 1.0 is still due then.
    for (; next_ < actions_.size() && actions_[next_].seconds <= appSeconds + 1e-9; ++next_) {
        const Action& action = actions_[next_];
        switch (action.kind) {
            case Kind::Click:
                // A click that is not taken is reported to the engine and a failed press goes to
                // the trace; the script carries on after both.
                if (!engine.click(action.op, action.arg)) engine.missedClick(action.op, action.arg);
                break;
            case Kind::Press:
                if (!engine.pressObject(action.op))
                    engine.trace().line("error", "no shown button on " + action.op);
                break;
            case Kind::Loaded:
                engine.switchBackgroundLoad();
                break;
            case Kind::Stick:
                engine.input().setStick(action.x, action.y);
                break;
            case Kind::Jump:
                engine.input().pressJump();
                break;
            case Kind::Crouch:
                engine.input().setCrouch(action.on);
                break;
            case Kind::Focus:
                engine.setFocus(action.on);
                break;
            case Kind::Camera:
                engine.input().turnCamera(action.x, action.y);
                break;
            case Kind::Zoom:
                engine.input().zoomCamera(action.x);
                break;
            case Kind::Quit:
                // Does not leave the loop: later actions due in this same call are still handed
                // over.
                engine.quit();
                break;
        }
    }
}

}  // namespace mf
