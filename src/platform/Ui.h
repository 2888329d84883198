#pragma once

#include <string>

#include "Color.h"

namespace mf {

// The on-screen parts of an object, implemented by the engine's components.

class TextComponent {
public:
    static constexpr const char* kComponentName = "Text";
    virtual ~TextComponent() = default;
    virtual const std::string& text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
};

class ImageComponent {
public:
    static constexpr const char* kComponentName = "Image";
    virtual ~ImageComponent() = default;
    virtual float fill() const = 0;
    // Stored clamped to 0..1.
    virtual void setFill(float fill) = 0;
};

// An animation of a panel or model that can be switched on and off.
class AnimationComponent {
public:
    static constexpr const char* kComponentName = "Animation";
    virtual ~AnimationComponent() = default;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

enum class CanvasMode { Overlay, Camera };

// A canvas is drawn over the screen, or in front of its camera.
class CanvasComponent {
public:
    static constexpr const char* kComponentName = "Canvas";
    virtual ~CanvasComponent() = default;
    virtual CanvasMode mode() const = 0;
    virtual void setMode(CanvasMode mode) = 0;
};

}  // namespace mf
