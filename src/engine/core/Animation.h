#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ui.h"

namespace mf {

// A looping procedural animation of a panel or model that the game switches on and off.
class Animation final : public Component, public AnimationComponent {
public:
    static constexpr const char* kName = "Animation";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    const std::string& clip() const { return clip_; }

private:
    bool enabled_ = true;
    std::string clip_ = "pulse";
};

}  // namespace mf
