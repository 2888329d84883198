#pragma once

#include "platform/Component.h"

namespace mf {

// Fills the Image on this object from empty to full over `seconds` of game time each time
// the object is shown (a progress bar for a wait the player cannot skip).
class FillOverTime final : public Component {
public:
    static constexpr const char* kName = "FillOverTime";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void onEnable() override;
    void update(float dt) override;

private:
    float seconds_ = 1.0f;
};

}  // namespace mf
