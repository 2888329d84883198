#pragma once

#include <stdexcept>

namespace mf {

// Content the engine cannot run: `<file>: <json path>: <what>`. A broken shipped scene
// ends the run.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mf
