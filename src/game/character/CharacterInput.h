#pragma once

#include "platform/Behaviour.h"
#include "platform/Vec3.h"

namespace mf {

class Input;
class SceneObject;
class ThirdPersonCharacter;

// The player's stick, jump and crouch, handed to the crocodile's controller every physics
// step. They reach it only while the touch controls are shown; otherwise the crocodile
// gets a still stick and keeps to gravity and its animations.
class CharacterInput : public Behaviour {
public:
    static constexpr const char* kName = "CharacterInput";

    const char* componentName() const override { return kName; }
    void fixedUpdate(float dt) override;

    // Stick axes turned into a world direction seen from `camera` (world axes without one).
    static Vec3 worldMove(float horizontal, float vertical, const SceneObject& camera);

private:
    bool controlsShown() const;

    // The controller on this object, once found: components stay with their object.
    ThirdPersonCharacter* character_ = nullptr;
};

}  // namespace mf
