#pragma once

#include <string>

#include "Color.h"
#include "Component.h"
#include "SceneObject.h"
#include "Ui.h"

namespace mf {

// Reference to the text of a scene object; a scene field like SceneObject.
class TextLabel {
public:
    TextLabel() = default;
    explicit TextLabel(SceneObject object) : object_(std::move(object)) {}

    const std::string& text() const { return object_.get<TextComponent>().text(); }
    void setText(const std::string& text) const { object_.get<TextComponent>().setText(text); }
    Color color() const { return object_.get<TextComponent>().color(); }
    void setColor(Color color) const { object_.get<TextComponent>().setColor(color); }
    const SceneObject& object() const { return object_; }

private:
    SceneObject object_;
};

// Reference to an image with a fill fraction.
class FillImage {
public:
    FillImage() = default;
    explicit FillImage(SceneObject object) : object_(std::move(object)) {}

    float fill() const { return object_.get<ImageComponent>().fill(); }
    void setFill(float fill) const { object_.get<ImageComponent>().setFill(fill); }
    const SceneObject& object() const { return object_; }

private:
    SceneObject object_;
};

}  // namespace mf
