#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace mf {

// What an operation called by name is given: nothing, a number or an object.
using OperationArg = std::variant<std::monostate, int32_t, SceneObject>;

// The operations a component lists in describe(), found by name.
class Operations {
public:
    static bool has(Component& component, const std::string& name);
    static std::vector<std::string> names(Component& component);
    // Runs the operation; throws GameError when the component has none of that name
    // taking that kind of argument. Failures of the operation itself pass through.
    static void call(Component& component, const std::string& name, const OperationArg& arg);
};

}  // namespace mf
