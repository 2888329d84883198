#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ui.h"

namespace mf {

// A coloured bar filled from the left by a fraction (the level timer's bar and the like).
class Image final : public Component, public ImageComponent {
public:
    static constexpr const char* kName = "Image";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    float fill() const override { return fill_; }
    void setFill(float fill) override;
    Color color() const { return color_; }

private:
    float fill_ = 1.0f;
    Color color_ = Color::white();
};

}  // namespace mf
