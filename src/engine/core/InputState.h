#pragma once

#include "platform/Input.h"

namespace mf {

// The player's controls as they stand: fed by the script player headless and by the
// shell in a window.
class InputState final : public Input {
public:
    float horizontal() const override { return x_; }
    float vertical() const override { return y_; }
    bool crouchHeld() const override { return crouch_; }
    bool takeJump() override;

    // Clamped to -1..1.
    void setStick(float x, float y);
    void pressJump() { jump_ = true; }
    void setCrouch(bool held) { crouch_ = held; }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    bool crouch_ = false;
    bool jump_ = false;
};

}  // namespace mf
