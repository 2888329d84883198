#pragma once

#include "platform/Component.h"

namespace mf {

// The on-screen movement stick; its object is the touch controls.
class Stick final : public Component {
public:
    static constexpr const char* kName = "Stick";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
};

}  // namespace mf
