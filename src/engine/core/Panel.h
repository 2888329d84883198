#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace mf {

// A filled rectangle behind a UI object's content.
class Panel final : public Component {
public:
    static constexpr const char* kName = "Panel";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    Color color() const { return color_; }

private:
    Color color_{0, 0, 0, 160};
};

}  // namespace mf
