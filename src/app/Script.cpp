#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"

namespace mf {

namespace {

bool number(const std::string& text, double& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

}  // namespace

Script Script::load(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw ScriptError(file.string() + ": is a folder, not a script");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

Script Script::parse(const std::string& text, const std::string& label) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    double last = 0.0;
    for (int number_ = 1; std::getline(lines, line); ++number_) {
        auto fail = [&](const std::string& what) {
            throw ScriptError(label + ":" + std::to_string(number_) + ": " + what);
        };
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty() || parts[0][0] == '#') continue;
        Action action;
        if (!number(parts[0], action.seconds) || action.seconds < 0.0)
            fail("\"" + parts[0] + "\" is not a time");
        if (action.seconds < last) fail("time goes back");
        last = action.seconds;
        if (parts.size() < 2) fail("a time needs an action");
        const std::string& verb = parts[1];
        size_t arguments = parts.size() - 2;
        if (verb == "click") {
            if (arguments < 1 || arguments > 2) fail("click takes an operation and an optional number");
            action.kind = Kind::Click;
            action.op = parts[2];
            if (arguments == 2) {
                double value = 0.0;
                if (!number(parts[3], value) || value != std::floor(value) ||
                    value < std::numeric_limits<int32_t>::min() ||
                    value > std::numeric_limits<int32_t>::max()) {
                    fail("\"" + parts[3] + "\" is not a whole number");
                }
                action.arg = static_cast<int32_t>(value);
            }
        } else if (verb == "stick") {
            double x = 0.0, y = 0.0;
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
            action.x = static_cast<float>(yaw);
            action.y = static_cast<float>(pitch);
        } else if (verb == "quit") {
            if (arguments != 0) fail("quit takes nothing");
            action.kind = Kind::Quit;
        } else {
            fail("unknown action \"" + verb + "\"");
        }
        script.actions_.push_back(std::move(action));
    }
    return script;
}

void Script::feed(Engine& engine, double appSeconds) {
    for (; next_ < actions_.size() && actions_[next_].seconds <= appSeconds + 1e-9; ++next_) {
        const Action& action = actions_[next_];
        switch (action.kind) {
            case Kind::Click:
                if (!engine.click(action.op, action.arg))
                    engine.trace().line("error", "no shown button for " + action.op);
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
            case Kind::Quit:
                engine.app().quit();
                break;
        }
    }
}

}  // namespace mf
