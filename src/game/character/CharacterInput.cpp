/*
 * Passes the player's input to the crocodile's controller on each physics step. The stick is
 * turned into a world direction by the camera's heading, and Move is called even when the controls
 * are hidden, then with zero input.
 */
#include "character/CharacterInput.h"

#include <exception>
#include <string>

#include "character/ThirdPersonCharacter.h"
#include "gameplay/LevelManager.h"
#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace mf {

Vec3 CharacterInput::worldMove(float horizontal, float vertical, const SceneObject& camera) {
    if (!camera.valid()) return kWorldForward * vertical + kWorldRight * horizontal;
    Vec3 forward = camera.forward();
    // Flattening before normalizing keeps a tilted camera from weakening the push: a forward of
    // (0, -0.6, 0.8) becomes (0, 0, 1).
    forward.y = 0.0f;
    return forward.normalized() * vertical + camera.right() * horizontal;
}

bool CharacterInput::controlsShown() const {
    if (!LevelManager::instance.exists()) return false;
    const SceneObject& controls = LevelManager::instance.get().Controls;
    return controls.valid() && controls.activeInHierarchy();
}

void CharacterInput::fixedUpdate(float) {
    // The controller has no guard of its own: whatever stops its Move is reported here
    // and the next step calls it afresh.
    try {
        Input& input = context().input();
        bool jumpPressed = input.takeJump();
        Vec3 move;
        bool crouch = false;
        bool jump = false;
        if (controlsShown()) {
            move = worldMove(input.horizontal(), input.vertical(), context().mainCamera());
            crouch = input.crouchHeld();
            jump = jumpPressed;
        }
        // Looked up inside the try, so a failure thrown here is reported as well and the pointer
        // stays null for the next step to try again.
        if (!character_) character_ = &object().get<ThirdPersonCharacter>();
        character_->Move(move, crouch, jump);
    } catch (const std::exception& failure) {
        context().reportFailure(std::string(ThirdPersonCharacter::kName) + ".Move", failure.what());
    }
}

}  // namespace mf
