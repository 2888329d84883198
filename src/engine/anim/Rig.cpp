/*
 * Turns the "rig" part of an animator file into channels grouped by state, and works out from them
 * how far a group is moved at a given time. Loading goes from the shared JSON through parse to one
 * parseChannel call per channel, with the place in the file growing along the way for error
 * messages. After that pose only reads the rig, so the result depends on nothing but the rig and
 * the arguments.
 */
#include "engine/anim/Rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ContentFile.h"
#include "platform/Errors.h"

namespace mf {

namespace {

using nlohmann::json;
constexpr float kTwoPi = 6.283185307179586f;
constexpr float kDegToRad = 0.017453292519943295f;

// Reads one channel against the groups already in `rig`, so the group list has to be filled before
// this is called.
Rig::Channel parseChannel(const Rig& rig, const json& spec, const std::string& where) {
    onlyKeys(spec, {"group", "rotate", "offset", "base", "rate", "amplitude", "frequency", "phase"}, where);
    Rig::Channel channel;
    auto group = spec.find("group");
    if (group == spec.end() || !group->is_string()) throw GameError(where + ".group: expected a group name");
    channel.group = group->get<std::string>();
    if (std::find(rig.groups.begin(), rig.groups.end(), channel.group) == rig.groups.end()) {
        throw GameError(where + ".group: unknown group \"" + channel.group + "\"");
    }
    channel.rotate = readVec3(spec, "rotate", where);
    channel.offset = readVec3(spec, "offset", where);
    // An explicit [0, 0, 0] counts the same as a missing vector: with both weights zero, no value
    // could move the group.
    if (channel.rotate == Vec3{} && channel.offset == Vec3{}) {
        throw GameError(where + ": moves nothing; give \"rotate\" or \"offset\"");
    }
    channel.base = readFloat(spec, "base", 0.0f, where);
    channel.rate = readFloat(spec, "rate", 0.0f, where);
    channel.amplitude = readFloat(spec, "amplitude", 0.0f, where);
    // Frequency is the one number that defaults to 1, so a channel giving just an amplitude swings
    // once per second instead of standing still.
    channel.frequency = readFloat(spec, "frequency", 1.0f, where);
    channel.phase = readFloat(spec, "phase", 0.0f, where);
    return channel;
}

}  // namespace

Rig Rig::parse(const json& spec, const std::string& where) {
    onlyKeys(spec, {"groups", "start", "states"}, where);
    Rig rig;
    auto groups = spec.find("groups");
    if (groups == spec.end() || !groups->is_array() || groups->empty()) {
        throw GameError(where + ".groups: expected an array of group names");
    }
    for (const auto& group : *groups) {
        if (!group.is_string()) throw GameError(where + ".groups: expected names");
        rig.groups.push_back(group.get<std::string>());
    }
    auto states = spec.find("states");
    if (states == spec.end() || !states->is_object() || states->empty()) {
        throw GameError(where + ".states: expected an object of states");
    }
    for (const auto& [name, channels] : states->items()) {
        std::string at = where + ".states." + name;
        if (!channels.is_array()) throw GameError(at + ": expected an array of channels");
        // The entry is made even for an empty array, so a state without channels exists, can be
        // the start state and leaves its groups at rest.
        auto& list = rig.states[name];
        for (size_t index = 0; index < channels.size(); ++index) {
            list.push_back(parseChannel(rig, channels[index], at + "[" + std::to_string(index) + "]"));
        }
    }
    // Looked up after the states are filled, since the start name must be one of them.
    auto start = spec.find("start");
    if (start == spec.end() || !start->is_string() || !rig.states.count(start->get<std::string>())) {
        throw GameError(where + ".start: expected the name of a state");
    }
    rig.start = start->get<std::string>();
    return rig;
}

Rig Rig::load(const std::filesystem::path& contentDir, const std::string& name) {
    // Holds the shared parse until this function returns, because `file` refers into it.
    std::shared_ptr<const json> kept = readAnimatorFile(contentDir, name);
    const json& file = *kept;
    std::string where = "animators/" + name + ".json";
    if (!file.is_object() || !file.contains("rig")) throw GameError(where + ": has no \"rig\"");
    return parse(file.at("rig"), where + ": rig");
}

Pose Rig::pose(const std::string& state, const std::string& group, float seconds) const {
    auto found = states.find(state);
    if (found == states.end()) throw GameError("rig has no state \"" + state + "\"");
    // An unknown group is an error, while a known group without channels in this state gets the
    // default pose.
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
        throw GameError("rig has no group \"" + group + "\"");
    }
    Pose pose;
    for (const Channel& channel : found->second) {
        if (channel.group != group) continue;
        // With base 0, rate 0, amplitude 25, frequency 1.5 and phase 0, at 1/6 second the sine has
        // run a quarter cycle and is 1, so the value is 25; a "rotate" of [1, 0, 0] makes that 25
        // degrees about x.
        float value =
            channel.base + channel.rate * seconds +
            channel.amplitude * std::sin(kTwoPi * channel.frequency * seconds + channel.phase * kDegToRad);
        // One value drives both weights, and channels of the same group add up instead of
        // replacing each other.
        pose.rotation += channel.rotate * value;
        pose.offset += channel.offset * value;
    }
    return pose;
}

}  // namespace mf
