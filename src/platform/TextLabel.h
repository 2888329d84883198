#pragma once

#include <string>

#include "Color.h"
#include "Component.h"
#include "SceneObject.h"
#include "Ui.h"

namespace mf {

// The component a handle below works on, found once. An object's components are only ever
// added to, so while the object lives the first of a type stays its first; a destroyed or
// unset object still throws on every use, and a missing component is looked for again.
template <class T>
class KeptComponent {
public:
    T& of(const SceneObject& object) const {
        if (!object.valid()) object.node();  // throws MissingReference, as every use did
        if (!found_) found_ = &object.get<T>();
        return *found_;
    }

private:
    mutable T* found_ = nullptr;
};

// Reference to the text of a scene object; a scene field like SceneObject.
class TextLabel {
public:
    TextLabel() = default;
    explicit TextLabel(SceneObject object) : object_(std::move(object)) {}

    const std::string& text() const { return component().text(); }
    void setText(const std::string& text) const { component().setText(text); }
    Color color() const { return component().color(); }
    void setColor(Color color) const { component().setColor(color); }
    const SceneObject& object() const { return object_; }

private:
    TextComponent& component() const { return kept_.of(object_); }

    SceneObject object_;
    KeptComponent<TextComponent> kept_;
};

// Reference to an image with a fill fraction.
class FillImage {
public:
    FillImage() = default;
    explicit FillImage(SceneObject object) : object_(std::move(object)) {}

    float fill() const { return kept_.of(object_).fill(); }
    void setFill(float fill) const { kept_.of(object_).setFill(fill); }
    const SceneObject& object() const { return object_; }

private:
    SceneObject object_;
    KeptComponent<ImageComponent> kept_;
};

}  // namespace mf
