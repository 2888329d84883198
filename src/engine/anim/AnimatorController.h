#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace mf {

// A controller's states and the rules between them, from the "controller" part of
// content/animators/<name>.json:
//   "parameters": {"Forward": 0.0, "OnGround": true, ...}   numbers are float, true/false bool
//   "start": "Grounded",
//   "states": {"Grounded": {"cycle": 1.0, "speeds": [[0, 0], [1, 3]], "turn": 0.3}, ...}
//   "transitions": [{"from": "Grounded", "to": "Airborne", "when": {"OnGround": false}}, ...]
// A state's "speeds" give the root's ground speed for values of "Forward" (straight lines
// between the points, the end values beyond them); "turn" is the share of "Turn" (radians)
// by which the root's path bends off the object's facing. "from": "any" leaves any other
// state. A float condition reads {"above": x} or {"below": x}.
struct AnimatorController {
    struct Condition {
        std::string parameter;
        enum class Test { IsTrue, IsFalse, Above, Below } test = Test::IsTrue;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
    };
    struct State {
        float cycle = 1.0f;                           // seconds of one cycle at playback speed 1
        std::vector<std::pair<float, float>> speeds;  // (Forward, metres per second)
        float turn = 0.0f;
    };

    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    std::map<std::string, State> states;
    std::vector<Transition> transitions;
    std::string start;

    // `where` names the file in error messages.
    static AnimatorController parse(const nlohmann::json& controller, const std::string& where);
    static AnimatorController load(const std::filesystem::path& contentDir, const std::string& name);

    // The root's ground speed of a state at this value of "Forward".
    float groundSpeed(const State& state, float forward) const;
};

}  // namespace mf
