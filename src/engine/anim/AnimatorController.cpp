/*
 * Builds an animator controller from JSON and answers how fast a state moves over the ground. load
 * fetches the named file and hands its "controller" object to parse, which reads parameters first,
 * then states, then the start state and transitions, because each step checks names against what
 * the earlier ones stored. The first bad entry throws a GameError carrying its path in the file,
 * so a caller gets a fully checked controller or none. groundSpeed relies on the order of points
 * that parsing enforces.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/ContentFile.h"
#include "platform/Errors.h"

namespace mf {

namespace {

using nlohmann::json;

AnimatorController::State parseState(const json& spec, const std::string& where) {
    onlyKeys(spec, {"cycle", "speeds", "turn"}, where);
    AnimatorController::State state;
    state.cycle = readFloat(spec, "cycle", 1.0f, where);
    // Written as a negated comparison, which refuses NaN as well as zero and negative lengths.
    if (!(state.cycle > 0.0f)) throw GameError(where + ".cycle: must be above 0");
    state.turn = readFloat(spec, "turn", 0.0f, where);
    if (auto speeds = spec.find("speeds"); speeds != spec.end()) {
        if (!speeds->is_array()) throw GameError(where + ".speeds: expected [[forward, speed], ...]");
        for (const auto& point : *speeds) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                throw GameError(where + ".speeds: expected [[forward, speed], ...]");
            }
            float forward = point[0].get<float>();
            // Forward values must rise strictly: groundSpeed takes the first point at or above its
            // input and divides by the gap between neighbours, which two equal values would make
            // zero.
            if (!state.speeds.empty() && forward <= state.speeds.back().first) {
                throw GameError(where + ".speeds: forward values must rise");
            }
            state.speeds.emplace_back(forward, point[1].get<float>());
        }
    }
    return state;
}

// The parameter's declared kind decides the form of its test: a bool takes true or false, a float
// takes an object with one bound. For a float Forward, {"above": 0.5} becomes the test Above with
// threshold 0.5.
AnimatorController::Condition parseCondition(const AnimatorController& controller, const std::string& name,
                                             const json& test, const std::string& where) {
    AnimatorController::Condition condition;
    condition.parameter = name;
    if (controller.bools.count(name)) {
        if (!test.is_boolean())
            throw GameError(where + ": bool parameter \"" + name + "\" needs true or false");
        condition.test = test.get<bool>() ? AnimatorController::Condition::Test::IsTrue
                                          : AnimatorController::Condition::Test::IsFalse;
        return condition;
    }
    if (!controller.floats.count(name)) throw GameError(where + ": unknown parameter \"" + name + "\"");
    onlyKeys(test, {"above", "below"}, where + "." + name);
    // One condition holds one threshold, so giving both bounds is refused, as is an empty object.
    if (test.size() != 1) throw GameError(where + "." + name + ": give one of above or below");
    bool above = test.contains("above");
    condition.test =
        above ? AnimatorController::Condition::Test::Above : AnimatorController::Condition::Test::Below;
    condition.threshold = readFloat(test, above ? "above" : "below", 0.0f, where + "." + name);
    return condition;
}

}  // namespace

AnimatorController AnimatorController::parse(const json& spec, const std::string& where) {
    onlyKeys(spec, {"parameters", "start", "states", "transitions"}, where);
    AnimatorController controller;
    const json parameters = spec.value("parameters", json::object());
    if (!parameters.is_object()) throw GameError(where + ".parameters: expected an object");
    for (const auto& [name, value] : parameters.items()) {
        // The JSON type of the default value fixes the parameter's kind: false declares a bool,
        // while 0 declares a float even though it is written as an integer.
        if (value.is_boolean()) {
            controller.bools[name] = value.get<bool>();
        } else if (value.is_number()) {
            controller.floats[name] = value.get<float>();
        } else {
            throw GameError(where + ".parameters." + name + ": expected a number or true/false");
        }
    }
    auto states = spec.find("states");
    if (states == spec.end() || !states->is_object() || states->empty()) {
        throw GameError(where + ".states: expected an object of states");
    }
    for (const auto& [name, state] : states->items()) {
        controller.states[name] = parseState(state, where + ".states." + name);
    }
    // Speeds and turn depend on the float parameters Forward and Turn, so a state using them
    // without that declaration is refused here. An empty speeds list or a turn of 0 needs neither.
    for (const auto& [name, state] : controller.states) {
        if (!state.speeds.empty() && !controller.floats.count("Forward")) {
            throw GameError(where + ".states." + name + ": speeds need a float parameter \"Forward\"");
        }
        if (state.turn != 0.0f && !controller.floats.count("Turn")) {
            throw GameError(where + ".states." + name + ": turn needs a float parameter \"Turn\"");
        }
    }
    auto start = spec.find("start");
    if (start == spec.end() || !start->is_string() || !controller.states.count(start->get<std::string>())) {
        throw GameError(where + ".start: expected the name of a state");
    }
    controller.start = start->get<std::string>();
    const json transitions = spec.value("transitions", json::array());
    if (!transitions.is_array()) throw GameError(where + ".transitions: expected an array");
    for (size_t index = 0; index < transitions.size(); ++index) {
        const json& rule = transitions[index];
        std::string at = where + ".transitions[" + std::to_string(index) + "]";
        onlyKeys(rule, {"from", "to", "when"}, at);
        Transition transition;
        if (!rule.contains("from") || !rule["from"].is_string() || !rule.contains("to") ||
            !rule["to"].is_string()) {
            throw GameError(at + ": needs \"from\" and \"to\" state names");
        }
        transition.from = rule["from"].get<std::string>();
        transition.to = rule["to"].get<std::string>();
        // An empty source name stands for any state. The word is tested before the state names, so
        // a state that is itself called "any" can't be singled out as a source.
        if (transition.from == "any") {
            transition.from.clear();
        } else if (!controller.states.count(transition.from)) {
            throw GameError(at + ".from: unknown state \"" + transition.from + "\"");
        }
        if (!controller.states.count(transition.to)) {
            throw GameError(at + ".to: unknown state \"" + transition.to + "\"");
        }
        // Without "when" the transition keeps an empty condition list. Conditions are stored in
        // order of parameter name, since the JSON object sorts its keys, while the transitions
        // themselves keep the order of the file.
        const json when = rule.value("when", json::object());
        if (!when.is_object()) throw GameError(at + ".when: expected an object of conditions");
        for (const auto& [name, test] : when.items()) {
            transition.conditions.push_back(parseCondition(controller, name, test, at + ".when"));
        }
        controller.transitions.push_back(std::move(transition));
    }
    return controller;
}

AnimatorController AnimatorController::load(const std::filesystem::path& contentDir,
                                            const std::string& name) {
    // Holding the shared pointer keeps the document alive while the reference below is in use;
    // parse copies what it needs, so the controller doesn't depend on it afterwards.
    std::shared_ptr<const json> kept = readAnimatorFile(contentDir, name);
    const json& file = *kept;
    std::string where = "animators/" + name + ".json";
    if (!file.is_object() || !file.contains("controller")) throw GameError(where + ": has no \"controller\"");
    return parse(file.at("controller"), where + ": controller");
}

// Interpolates linearly between the state's points and holds the end speeds outside them. With
// points (0.5, 2) and (1, 6), a forward of 0.75 is halfway and gives 4, while 0.2 gives 2; a state
// without points gives 0.
float AnimatorController::groundSpeed(const State& state, float forward) const {
    const auto& points = state.speeds;
    if (points.empty()) return 0.0f;
    if (forward <= points.front().first) return points.front().second;
    if (forward >= points.back().first) return points.back().second;
    // The two returns above leave forward strictly between the first and last points, so the
    // search finds a point and it is never the first, which makes stepping back one valid.
    auto upper =
        std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.first >= forward; });
    auto lower = upper - 1;
    float share = (forward - lower->first) / (upper->first - lower->first);
    return lower->second + (upper->second - lower->second) * share;
}

}  // namespace mf
