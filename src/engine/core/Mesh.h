#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace mf {

// What an object looks like: a model from content/models, or a plain shape.
class Mesh final : public Component {
public:
    static constexpr const char* kName = "Mesh";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    const std::string& model() const { return model_; }
    const std::string& shape() const { return shape_; }
    Vec3 size() const { return size_; }
    Color color() const { return color_; }

private:
    std::string model_;
    std::string shape_;
    Vec3 size_{1.0f, 1.0f, 1.0f};
    Color color_ = Color::white();
};

}  // namespace mf
