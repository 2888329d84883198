#pragma once

namespace mf {

// What the player's controls hold right now: the movement stick and the buttons. Fed by
// script lines headless, and by keyboard, gamepad and on-screen controls in a window.
class Input {
public:
    virtual ~Input() = default;
    virtual float horizontal() const = 0;  // -1..1, right positive
    virtual float vertical() const = 0;    // -1..1, forward positive
    virtual bool crouchHeld() const = 0;
    // True once per press: the first call after a jump press returns true, later ones false.
    virtual bool takeJump() = 0;
};

}  // namespace mf
