#pragma once

#include <functional>
#include <string>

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
    void pressJump();
    void setCrouch(bool held);

    // Gets each change as a script line (`stick X Y`, `jump`, `crouch on|off`, `camera YAW
    // PITCH`, `zoom STEPS`).
    void onChange(std::function<void(const std::string&)> changed) { changed_ = std::move(changed); }

    // The player's hold on the follow camera: turns in degrees and zoom steps (positive
    // in), gathered until the camera next moves. Until something drives it the camera
    // keeps to its own way of following, so runs without camera input repeat as before.
    struct CameraTurn {
        float yaw = 0.0f;
        float pitch = 0.0f;
        float zoom = 0.0f;
    };
    void driveCamera();
    bool cameraDriven() const { return cameraDriven_; }
    // Non-finite amounts are dropped; either call drives the camera.
    void turnCamera(float yawDegrees, float pitchDegrees);
    void zoomCamera(float steps);
    CameraTurn takeCameraTurn();

private:
    void changed(const std::string& line) const {
        if (changed_) changed_(line);
    }

    std::function<void(const std::string&)> changed_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    bool crouch_ = false;
    bool jump_ = false;
    bool cameraDriven_ = false;
    CameraTurn cameraTurn_;
};

}  // namespace mf
