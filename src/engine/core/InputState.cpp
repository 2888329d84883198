#include "InputState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mf {

namespace {
float axis(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

bool InputState::takeJump() {
    bool pressed = jump_;
    jump_ = false;
    return pressed;
}

void InputState::turnCamera(float yawDegrees, float pitchDegrees) {
    cameraDriven_ = true;
    if (std::isfinite(yawDegrees)) cameraTurn_.yaw += yawDegrees;
    if (std::isfinite(pitchDegrees)) cameraTurn_.pitch += pitchDegrees;
}

void InputState::zoomCamera(float steps) {
    cameraDriven_ = true;
    if (std::isfinite(steps)) cameraTurn_.zoom += steps;
}

InputState::CameraTurn InputState::takeCameraTurn() {
    return std::exchange(cameraTurn_, {});
}

void InputState::setStick(float x, float y) {
    x_ = axis(x);
    y_ = axis(y);
}

}  // namespace mf
