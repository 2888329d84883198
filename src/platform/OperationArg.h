#pragma once

#include <cstdint>
#include <variant>

#include "SceneObject.h"

namespace mf {

// What an operation called by name is given: nothing, a number or an object.
using OperationArg = std::variant<std::monostate, int32_t, SceneObject>;

}  // namespace mf
