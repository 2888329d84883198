#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace mf {

// An on-screen button: pressing it calls operation `op` (with `arg` when set) of the
// first component of `target` (its own object when unset) that has the operation.
class Button final : public Component {
public:
    static constexpr const char* kName = "Button";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    const SceneObject& target() const { return target_; }
    const std::string& op() const { return op_; }
    std::optional<int32_t> arg() const { return arg_; }
    const std::string& label() const { return label_; }
    const std::string& shortcut() const { return shortcut_; }
    // A line about what the button leads to, shown while it is pointed at or focused.
    const std::string& hint() const { return hint_; }
    // The clip a press plays; empty for none.
    const std::string& sound() const { return sound_; }

    // Runs the bound operation; a failure escaping it is reported, never thrown. Nothing
    // happens while a modal panel that does not hold the button is shown.
    void press();

private:
    SceneObject target_;
    std::string op_;
    std::optional<int32_t> arg_;
    std::string label_;
    std::string shortcut_;
    std::string hint_;
    std::string sound_ = "click";
};

}  // namespace mf
