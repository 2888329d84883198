#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/RootMotionSource.h"
#include "platform/Animator.h"
#include "platform/Component.h"

namespace mf {

// "Animator": a controller's own animator. Its parameters pick the state of one base
// layer; the state's clip moves the root, which the object's behaviours take up in
// onAnimatorMove(). The physics world advances it once per physics step.
class StateAnimator final : public Component, public Animator, public RootMotionSource {
public:
    static constexpr const char* kName = "Animator";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;
    ~StateAnimator() override;

    // The world keeps the animator from its first enabling and skips it while inactive.
    void onEnable() override;
    bool animating() const override;

    void setFloat(const std::string& name, float value) override;
    void setFloat(const std::string& name, float value, float dampTime, float deltaTime) override;
    float getFloat(const std::string& name) const override;
    void setBool(const std::string& name, bool value) override;
    bool getBool(const std::string& name) const override;

    const std::string& currentState() const override { return state_; }
    float normalizedTime() const override;
    float speed() const override { return speed_; }
    void setSpeed(float speed) override { speed_ = speed; }
    bool applyRootMotion() const override { return rootMotion_; }
    void setApplyRootMotion(bool on) override { rootMotion_ = on; }
    Vec3 deltaPosition() const override { return delta_; }

    // One animation update: follow a transition whose conditions hold, play dt × speed
    // of the state, work out the root's movement and offer it to the object.
    void advance(float dt) override;

private:
    const AnimatorController& controller() const;
    float& floatSlot(const std::string& name);
    void followTransition();

    std::string controllerName_;
    std::unique_ptr<AnimatorController> controller_;
    std::map<std::string, float> floats_;
    std::map<std::string, float> dampSpeeds_;
    std::map<std::string, bool> bools_;
    std::string state_;
    float stateSeconds_ = 0.0f;  // of playback in the current state
    float speed_ = 1.0f;
    bool rootMotion_ = true;
    Vec3 delta_;
};

}  // namespace mf
