#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Vec3.h"

namespace mf {

// Where a group of a model's parts stands: turned by `rotation` (Euler degrees) and
// shifted by `offset`, both in the model's frame, from its rest pose.
struct Pose {
    Vec3 rotation;
    Vec3 offset;
};

// A model's procedural clips, from the "rig" part of content/animators/<name>.json:
//   "groups": ["body", "jaw", "legs", "tail"],
//   "start": "idleStand_0",
//   "states": {"walk_0": [{"group": "legs", "rotate": [1, 0, 0], "base": 0, "amplitude": 25,
//                          "frequency": 1.5, "phase": 0}, ...], ...}
// Each channel adds base + rate × t + amplitude × sin(360° × frequency × t + phase) to its group,
// weighted per axis by "rotate" (degrees) and "offset" (units).
struct Rig {
    struct Channel {
        std::string group;
        Vec3 rotate;
        Vec3 offset;
        float base = 0.0f;
        float rate = 0.0f;  // steady change per second (a spin, a slide)
        float amplitude = 0.0f;
        float frequency = 1.0f;  // cycles per second
        float phase = 0.0f;      // degrees
    };

    std::vector<std::string> groups;
    std::map<std::string, std::vector<Channel>> states;
    std::string start;

    static Rig parse(const nlohmann::json& rig, const std::string& where);
    static Rig load(const std::filesystem::path& contentDir, const std::string& name);

    // A group's pose `seconds` into a state; groups the state leaves alone stay at rest.
    Pose pose(const std::string& state, const std::string& group, float seconds) const;
};

}  // namespace mf
