#pragma once

#include "Vec2.h"
#include "platform/Component.h"

namespace mf {

// Where a UI object sits in its parent's rectangle, in reference pixels of a 1280x720
// canvas. An object without one fills its parent.
class Rect final : public Component {
public:
    static constexpr const char* kName = "Rect";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    Vec2 anchor() const { return anchor_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 offset() const { return offset_; }
    Vec2 size() const { return size_; }

private:
    Vec2 anchor_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 offset_;
    Vec2 size_{100.0f, 100.0f};
};

}  // namespace mf
