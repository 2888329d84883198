#pragma once

#include <string>

#include "Vec2.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace mf {

// What the minimap shows of its object: a dot, or an arrow pointing the object's way.
// The map centres on the first shown marker that follows.
class MapMarker final : public Component {
public:
    static constexpr const char* kName = "MapMarker";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    bool arrow() const { return shape_ == "arrow"; }
    Color color() const { return color_; }
    Vec2 size() const { return size_; }  // metres across, and along the arrow
    bool follow() const { return follow_; }

private:
    std::string shape_ = "dot";
    Color color_ = Color::white();
    Vec2 size_{2.0f, 2.0f};
    bool follow_ = false;
};

}  // namespace mf
