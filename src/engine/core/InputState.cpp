/*
 * Holds the current controls and reports changes as script lines to one optional listener. Stick
 * and crouch are states that stay until set again, while a jump and the camera's turn gather until
 * a take call reads and clears them. Values are cleaned before they are stored, so the reported
 * line matches what the game reads.
 */
#include "InputState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ScriptNumber.h"

namespace mf {

namespace {
// std::clamp would let NaN through, so non-finite input counts as centred.
float axis(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

bool InputState::takeJump() {
    // Several presses before one take count as a single jump.
    bool pressed = jump_;
    jump_ = false;
    return pressed;
}

void InputState::driveCamera() {
    // Reported on the first call only, as a turn of zero that hands over the camera without moving
    // it.
    if (!cameraDriven_) changed("camera 0 0");
    cameraDriven_ = true;
}

void InputState::turnCamera(float yawDegrees, float pitchDegrees) {
    cameraDriven_ = true;
    float yaw = std::isfinite(yawDegrees) ? yawDegrees : 0.0f;
    float pitch = std::isfinite(pitchDegrees) ? pitchDegrees : 0.0f;
    cameraTurn_.yaw += yaw;
    cameraTurn_.pitch += pitch;
    changed("camera " + scriptNumber(yaw) + " " + scriptNumber(pitch));
}

void InputState::zoomCamera(float steps) {
    cameraDriven_ = true;
    float zoom = std::isfinite(steps) ? steps : 0.0f;
    cameraTurn_.zoom += zoom;
    changed("zoom " + scriptNumber(zoom));
}

InputState::CameraTurn InputState::takeCameraTurn() {
    return std::exchange(cameraTurn_, {});
}

void InputState::setStick(float x, float y) {
    float newX = axis(x), newY = axis(y);
    if (newX == x_ && newY == y_) return;
    x_ = newX;
    y_ = newY;
    // The bot moves the stick every frame: the line is spelled out only for a listener.
    if (changed_) changed("stick " + scriptNumber(x_) + " " + scriptNumber(y_));
}

void InputState::pressJump() {
    jump_ = true;
    changed("jump");
}

void InputState::setCrouch(bool held) {
    if (held == crouch_) return;
    crouch_ = held;
    changed(held ? "crouch on" : "crouch off");
}

}  // namespace mf
