/*
 * Gives a component a size and a colour, readable from outside through getters that hand back
 * copies.
 */
#pragma once

#include "Vec2.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace mf {

// A flat water surface centred on its object.
class Water final : public Component {
public:
    static constexpr const char* kName = "Water";
    // The same name as componentName(), available without an object.
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    Vec2 size() const { return size_; }
    Color color() const { return color_; }

private:
    Vec2 size_{10.0f, 10.0f};
    Color color_{40, 90, 140, 200};
};

}  // namespace mf
