#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/OperationArg.h"

namespace mf {

// The operations a component lists in describe(), found by name.
class Operations {
public:
    static bool has(Component& component, const std::string& name);
    static std::vector<std::string> names(Component& component);
    // Runs the operation; throws GameError when the component has none of that name
    // taking that kind of argument. Failures of the operation itself pass through.
    static void call(Component& component, const std::string& name, const OperationArg& arg);
    // Runs the operation as every operation runs, inside the engine's guard: a failure,
    // a missing operation included, is traced as "<Component>.<name>" and ends it alone.
    static void run(Component& component, const std::string& name, const OperationArg& arg) noexcept;
};

}  // namespace mf
