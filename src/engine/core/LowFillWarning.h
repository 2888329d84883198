#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// The warning of a draining bar (the level timer's): once the Image on this object holds
// less than `below`, a tick plays every `every` seconds of game time until it is empty,
// and the painter draws the bar red and pulsing.
class LowFillWarning final : public Component {
public:
    static constexpr const char* kName = "LowFillWarning";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void update(float dt) override;

    float below() const { return below_; }
    // Whether a fill counts as low: under the mark and not yet empty.
    bool low(float fill) const { return fill > 0.0f && fill < below_; }

private:
    float below_ = 0.2f;
    float every_ = 1.0f;
    std::string clip_ = "tick";
    float untilTick_ = 0.0f;
    bool warned_ = false;
};

}  // namespace mf
