#pragma once

#include <string>

#include "platform/Component.h"

namespace mf {

// Ticks through a countdown's last seconds: a clip plays each time the Text on this object
// changes to a whole number from `from` down to 1.
class CountdownTicks final : public Component {
public:
    static constexpr const char* kName = "CountdownTicks";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void update(float dt) override;

    // The whole number a countdown text shows in its last seconds, or 0 when it shows none.
    static int lastSecond(const std::string& text, int from);

private:
    int from_ = 5;
    std::string clip_ = "tick";
    std::string seen_;
};

}  // namespace mf
