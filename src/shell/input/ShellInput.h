#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "shell/input/PointerHolds.h"
#include "view/DrawFrame.h"

namespace mf {

class Engine;
class InputQueue;

// Keyboard, mouse, touch and gamepad, turned into the engine's controls. Every key and pad
// button stands for an on-screen control and only works while that control is shown: the
// movement keys, jump and crouch belong to the stick, the rest to buttons by their shortcut.
// Presses are queued for the next frame, which makes them as a script click would.
class ShellInput {
public:
    ShellInput();
    ~ShellInput();
    ShellInput(const ShellInput&) = delete;
    ShellInput& operator=(const ShellInput&) = delete;

    // Queues what the event presses on the shown `panels`. Returns true when the event was
    // for the game's controls.
    bool handle(const SDL_Event& event, const PanelFrame& panels, InputQueue& queue, bool uiCaptured);
    // Feeds the stick and crouch for this frame from what is held.
    void apply(Engine& engine, const PanelFrame& panels);

    const std::string& focusedId() const { return focusedId_; }
    UiPoint stickKnob() const { return knob_; }
    UiPoint pointer() const { return pointer_; }
    std::vector<std::string> heldControls() const { return holds_.heldControls(); }

private:
    void press(InputQueue& queue, const PanelFrame& panels, const std::string& shortcut);
    // The focused button when one is shown, else the first shown with that shortcut.
    void pressFocused(InputQueue& queue, const PanelFrame& panels, const std::string& shortcut);
    void moveFocus(const PanelFrame& panels, int step);
    void pointerDown(InputQueue& queue, const PanelFrame& panels, int64_t pointer, UiPoint at);
    void openController(int index);
    void feed(Engine& engine, UiPoint stick, bool crouch);

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::string focusedId_;
    UiPoint pointer_{-1, -1};
    UiPoint knob_;
    PointerHolds holds_;
    bool padCrouch_ = false;
    UiPoint fed_;
    bool fedCrouch_ = false;
};

}  // namespace mf
