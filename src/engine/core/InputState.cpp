#include "InputState.h"

#include <algorithm>
#include <cmath>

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

void InputState::setStick(float x, float y) {
    x_ = axis(x);
    y_ = axis(y);
}

}  // namespace mf
