#pragma once

#include "platform/Behaviour.h"

namespace mf {

// Keeps the screen from dimming for the whole run. It acts in its creation step so the
// setting is made before any first-frame set-up of the splash runs.
class ScreenAwake : public Behaviour {
public:
    static constexpr const char* kName = "ScreenAwake";

    const char* componentName() const override { return kName; }
    void awake() override;
};

}  // namespace mf
