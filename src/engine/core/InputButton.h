#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// An on-screen control for an input rather than an operation: the front end presses jump
// for a "jump" one, and holds crouch for as long as a "crouch" one is held down.
class InputButton final : public Component {
public:
    static constexpr const char* kName = "InputButton";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    const std::string& action() const { return action_; }

private:
    std::string action_;
};

}  // namespace mf
