#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace mf {

// A UI object that shows the map: the world seen straight down, north up, around the
// marker it follows, within its Rect.
class MiniMap final : public Component {
public:
    static constexpr const char* kName = "MiniMap";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    float radius() const { return radius_; }
    Color background() const { return background_; }

private:
    float radius_ = 30.0f;
    Color background_{51, 82, 56, 255};
};

}  // namespace mf
