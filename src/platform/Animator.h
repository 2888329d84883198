#pragma once

#include <string>

#include "Vec3.h"

namespace mf {

// A controller's own animator: parameters drive a base layer of named states whose
// clips move the root; the owner turns that movement into velocity.
class Animator {
public:
    static constexpr const char* kComponentName = "Animator";
    virtual ~Animator() = default;
    virtual void setFloat(const std::string& name, float value) = 0;
    // Moves the parameter toward `value` with damping time `dampTime` over `deltaTime`.
    virtual void setFloat(const std::string& name, float value, float dampTime, float deltaTime) = 0;
    virtual float getFloat(const std::string& name) const = 0;
    virtual void setBool(const std::string& name, bool value) = 0;
    virtual bool getBool(const std::string& name) const = 0;

    virtual const std::string& currentState() const = 0;  // the base layer's
    virtual float normalizedTime() const = 0;  // whole cycles played plus the current fraction
    virtual float speed() const = 0;
    virtual void setSpeed(float speed) = 0;
    virtual bool applyRootMotion() const = 0;
    virtual void setApplyRootMotion(bool on) = 0;
    // The root's movement in the current animation update, world space.
    virtual Vec3 deltaPosition() const = 0;
};

// A model's animator: named procedural states played at once, without blending.
class ModelAnimator {
public:
    static constexpr const char* kComponentName = "ModelAnimator";
    virtual ~ModelAnimator() = default;
    // Requesting the state that already plays leaves it playing; an unknown state throws.
    virtual void play(const std::string& state) = 0;
    virtual const std::string& playing() const = 0;
};

}  // namespace mf
