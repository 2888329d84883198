#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/input/Gamepads.h"
#include "shell/input/PointerHolds.h"
#include "view/Bindings.h"
#include "view/DrawFrame.h"

namespace mf {

class Engine;
class InputQueue;
struct Binding;

// Keyboard, mouse, touch and gamepad, turned into the engine's controls by the one table
// of bindings. Every key and pad button stands for an on-screen control and only works
// while that control is shown: the movement keys, jump and crouch belong to the stick,
// the rest to buttons by their shortcut. Presses are queued for the next frame, which
// makes them as a script click would. The mouse, the J and L keys and the right stick
// turn the follow camera; the mouse looks (captured) only while the player plays.
class ShellInput {
public:
    // `padMappings`: SDL controller databases to read, where they exist.
    ShellInput(const std::vector<std::filesystem::path>& padMappings, Log& log);
    ~ShellInput();
    ShellInput(const ShellInput&) = delete;
    ShellInput& operator=(const ShellInput&) = delete;

    // Queues what the event presses on the shown `panels`. Returns true when the event was
    // for the game's controls.
    bool handle(const SDL_Event& event, const PanelFrame& panels, InputQueue& queue, bool uiCaptured);
    // Feeds the stick, crouch and the camera for the frame at `appSeconds` from what is held.
    void apply(Engine& engine, const PanelFrame& panels, double appSeconds);

    // Whether a panel waits for an answer: a button that Enter or Esc would press is shown
    // (the HUD's own pause and bite buttons do not count).
    static bool panelUp(const PanelFrame& panels);
    // Whether the player is at play: the stick is shown and no panel is up.
    static bool playing(const PanelFrame& panels);
    // Whether the camera may be turned: the level goes on (eating included) with no panel up.
    static bool looking(const PanelFrame& panels);
    // Whether the event is a fresh press of one of the action's keys.
    static bool isKey(const SDL_Event& event, const char* action);
    // Captures the mouse for looking around, or lets it go.
    void setMouseLook(bool on);
    bool mouseLook() const { return mouseLook_; }

    // The page that lists every binding; opening it while playing pauses the game.
    bool controlsPageOpen() const { return controlsPage_; }
    void openControlsPage(InputQueue& queue, const PanelFrame& panels);
    void closeControlsPage() { controlsPage_ = false; }

    // The device the key caps and hints name: the pad once it was used, until a key is.
    InputDevice device() const { return device_; }
    const std::string& focusedId() const { return focusedId_; }
    UiPoint stickKnob() const { return knob_; }
    UiPoint pointer() const { return pointer_; }
    std::vector<std::string> heldControls() const { return holds_.heldControls(); }
    // Whether a touch screen has been used: only then are the touch-only controls drawn.
    bool touchSeen() const { return touchSeen_; }

private:
    void keyDown(const SDL_KeyboardEvent& key, const PanelFrame& panels, InputQueue& queue);
    void padDown(const char* button, SDL_JoystickID pad, const PanelFrame& panels, InputQueue& queue);
    // What one binding does when its key or pad button goes down.
    void act(const Binding& binding, const InputName& input, const PanelFrame& panels, InputQueue& queue,
             bool shift);
    // The focused button when one is shown, else the shown button the binding presses.
    void pressFocused(InputQueue& queue, const PanelFrame& panels, const Binding& binding);
    void pressShown(InputQueue& queue, const PanelFrame& panels, const Binding& binding);
    void moveFocus(const PanelFrame& panels, int step);
    void pointerDown(InputQueue& queue, const PanelFrame& panels, int64_t pointer, UiPoint at);
    void feed(Engine& engine, UiPoint stick, bool crouch);
    // How far the keys of a steering binding push, -1..1 on each axis.
    UiPoint heldKeys(const char* action) const;

    Gamepads pads_;
    std::string focusedId_;
    UiPoint pointer_{-1, -1};
    UiPoint knob_;
    PointerHolds holds_;
    bool padCrouch_ = false;
    bool touchSeen_ = false;
    UiPoint fed_;
    bool fedCrouch_ = false;
    UiPoint eased_;  // the keys' push, ramped in
    double lastApplied_ = -1.0;
    bool mouseLook_ = false;
    bool dragLook_ = false;  // the right button held: looking without the capture
    UiPoint mouseTurn_;      // pixels moved while looking, since the last frame
    float zoomSteps_ = 0.0f;
    bool controlsPage_ = false;
    InputDevice device_ = InputDevice::Keyboard;
};

}  // namespace mf
