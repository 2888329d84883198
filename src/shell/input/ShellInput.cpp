/*
 * Turns SDL events and polled device state into the engine's controls, along two paths. Each event
 * goes through handle, which queues one-off presses on the InputQueue and otherwise only records
 * state: pointer holds, mouse travel, zoom steps, the last device used. Once a frame apply merges
 * that record with the keys and pad sticks held at that moment, then sends stick, crouch, camera
 * turn and zoom to the engine. Both paths read the PanelFrame passed in to decide what is allowed,
 * so a control that is not shown cannot be worked by its key either.
 */
#include "shell/input/ShellInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/InputQueue.h"
#include "view/KeyRamp.h"

namespace mf {

namespace {

// The mouse's key among the pointers; fingers use their own ids.
constexpr int64_t kMouse = INT64_MIN;

constexpr float kKeyRampSeconds = 0.3f;  // a key's push grows to full over this
constexpr float kMouseDegrees = 0.15f;   // camera turn per pixel the mouse moves
constexpr float kKeyTurnRate = 120.0f;   // degrees per second while J or L is held
constexpr float kPadTurnRate = 150.0f;   // ... and with the right stick pushed fully

// Where a finger is, in window points.
std::optional<UiPoint> fingerPoint(const SDL_TouchFingerEvent& finger) {
    // SDL gives a finger's place as a fraction of the window, so 0.5 across a window 800 points
    // wide becomes 400. An id that no longer names a window gives no point, and the callers then
    // drop the touch.
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window) return std::nullopt;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return UiPoint{finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)};
}

// Raw values run from -32768 to 32767, so the lowest lands just under -1 and needs the clamp.
// Anything under 0.2 counts as rest, which keeps a loose stick from drifting or claiming the
// device: 6000 reads as 0.18 and becomes 0, 16384 reads as 0.5 and stays.
float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    float v = static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f;
    return std::abs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// SDL returns null for a pad button it has no name for; such a button matches nothing.
bool named(const InputName& input, const char* name) {
    return name && std::strcmp(input.sdl, name) == 0;
}

// The buttons of a panel waiting for an answer: they answer Enter or Esc, unlike the
// HUD's own pause and bite buttons.
bool panelButton(const ShownButton& shown) {
    return shown.shortcut == "confirm" || shown.shortcut == "resume" || shown.shortcut == "back";
}

bool attackShown(const PanelFrame& panels) {
    // The frame holds its buttons weakly, so one whose node has since been destroyed does not
    // count as shown.
    return std::any_of(panels.buttons.begin(), panels.buttons.end(), [](const ShownButton& shown) {
        return shown.shortcut == "attack" && !shown.node.expired();
    });
}

bool is(const Binding& binding, const char* action) {
    return std::strcmp(binding.action, action) == 0;
}

}  // namespace

ShellInput::ShellInput(const std::vector<std::filesystem::path>& padMappings, Log& log)
    : pads_(padMappings, log) {}

ShellInput::~ShellInput() {
    setMouseLook(false);
}

bool ShellInput::panelUp(const PanelFrame& panels) {
    return std::any_of(panels.buttons.begin(), panels.buttons.end(), panelButton);
}

bool ShellInput::playing(const PanelFrame& panels) {
    return panels.stick.has_value() && !panelUp(panels);
}

// The minimap alone is enough here, unlike in playing, so the camera can still be turned while the
// stick is hidden.
bool ShellInput::looking(const PanelFrame& panels) {
    return (panels.stick || panels.minimap) && !panelUp(panels);
}

bool ShellInput::isKey(const SDL_Event& event, const char* action) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const Binding* binding = findBinding(action);
    const char* name = SDL_GetScancodeName(event.key.keysym.scancode);
    return binding && std::any_of(binding->keys.begin(), binding->keys.end(),
                                  [&](const InputName& key) { return named(key, name); });
}

void ShellInput::setMouseLook(bool on) {
    // Asking again for the current state must change nothing: going further would throw away mouse
    // travel that apply has not used yet.
    if (on == mouseLook_) return;
    // Without a video subsystem (tests) there is no mouse to capture.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    mouseLook_ = on;
    // Travel gathered before the switch would otherwise swing the camera on the next frame.
    mouseTurn_ = {};
}

void ShellInput::openControlsPage(InputQueue& queue, const PanelFrame& panels) {
    // The game is paused by pressing whatever button the back binding reaches. With a panel
    // already up that same press would answer the panel, so it is made only during play.
    if (playing(panels)) {
        if (const Binding* back = findBinding("back")) pressShown(queue, panels, *back);
    }
    controlsPage_ = true;
}

void ShellInput::pressShown(InputQueue& queue, const PanelFrame& panels, const Binding& binding) {
    // The panel on top is drawn last: its button wins over one under it.
    for (auto it = panels.buttons.rbegin(); it != panels.buttons.rend(); ++it) {
        if (std::any_of(binding.presses.begin(), binding.presses.end(),
                        [&](const char* shortcut) { return it->shortcut == shortcut; })) {
            // One press reaches one button: the search ends at the first match from the top.
            queue.press(it->node);
            return;
        }
    }
}

void ShellInput::pressFocused(InputQueue& queue, const PanelFrame& panels, const Binding& binding) {
    // Focus is remembered by id, not by node. When no shown button has that id any more, the press
    // falls through to the binding's own shortcut.
    for (const ShownButton& shown : panels.buttons) {
        auto node = shown.node.lock();
        if (node && node->id() == focusedId_) {
            queue.press(node);
            return;
        }
    }
    pressShown(queue, panels, binding);
}

void ShellInput::moveFocus(const PanelFrame& panels, int step) {
    if (panels.buttons.empty()) return;
    int count = static_cast<int>(panels.buttons.size());
    int current = -1;
    for (int i = 0; i < count; ++i) {
        auto node = panels.buttons.at(static_cast<size_t>(i)).node.lock();
        if (node && node->id() == focusedId_) current = i;
    }
    // With nothing focused, a forward step starts at the first button and a backward one at the
    // last. Otherwise the index wraps: of three buttons, 2 forward gives 3 % 3 = 0, and 0 backward
    // gives (-1 + 3) % 3 = 2. The extra addition is needed because % keeps the minus sign in C++.
    int next = current < 0 ? (step > 0 ? 0 : count - 1) : ((current + step) % count + count) % count;
    if (auto node = panels.buttons.at(static_cast<size_t>(next)).node.lock()) focusedId_ = node->id();
}

void ShellInput::pointerDown(InputQueue& queue, const PanelFrame& panels, int64_t pointer, UiPoint at) {
    // Touch controls get the pointer first, so a press they take never also reaches a button
    // beneath.
    if (holds_.press(pointer, at, panels, queue)) return;
    if (const ShownButton* shown = panels.buttonAt(at)) queue.press(shown->node);
}

void ShellInput::act(const Binding& binding, const InputName& input, const PanelFrame& panels,
                     InputQueue& queue, bool shift) {
    bool atPlay = playing(panels);
    if (is(binding, "move")) {
        // On a panel the steering keys walk the focus: down and right go on.
        if (panelUp(panels)) moveFocus(panels, input.x > 0.0f || input.y < 0.0f ? 1 : -1);
    } else if (is(binding, "jump")) {
        if (atPlay && panels.controlShown("jump")) queue.jump();
    } else if (is(binding, "confirm")) {
        pressFocused(queue, panels, binding);
    } else if (is(binding, "focus")) {
        moveFocus(panels, shift || input.x < 0.0f ? -1 : 1);
    } else if (is(binding, "controls")) {
        if (controlsPage_) {
            closeControlsPage();
        } else {
            openControlsPage(queue, panels);
        }
    } else if (is(binding, "zoom")) {
        zoomSteps_ += input.y;
    } else if (!binding.presses.empty()) {
        // An action without a branch above works purely through the shortcuts its binding lists;
        // with an empty list the press itself does nothing.
        pressShown(queue, panels, binding);
    }
}

void ShellInput::keyDown(const SDL_KeyboardEvent& key, const PanelFrame& panels, InputQueue& queue) {
    const char* name = SDL_GetScancodeName(key.keysym.scancode);
    bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // The search goes on after a match, so a key listed under two bindings acts for both, in table
    // order and against the same panels.
    for (const Binding& binding : bindings()) {
        for (const InputName& input : binding.keys) {
            if (!named(input, name)) continue;
            // The page over everything answers only the keys that close it.
            if (controlsPage_) {
                if (is(binding, "controls") || is(binding, "back")) closeControlsPage();
                // Leaving here keeps the press that closes the page from also acting on what lies
                // behind it.
                return;
            }
            act(binding, input, panels, queue, shift);
        }
    }
}

void ShellInput::padDown(const char* button, SDL_JoystickID pad, const PanelFrame& panels,
                         InputQueue& queue) {
    // The matches are gathered first because the choice below depends on how many bindings share
    // the button.
    std::vector<std::pair<const Binding*, const InputName*>> bound;
    for (const Binding& binding : bindings()) {
        for (const InputName& input : binding.pad) {
            if (named(input, button)) bound.emplace_back(&binding, &input);
        }
    }
    if (controlsPage_) {
        if (!bound.empty()) closeControlsPage();
        return;
    }
    // A button with two jobs (A: jump or confirm, B: crouch or back) plays while the
    // player plays and answers the panel otherwise.
    bool atPlay = playing(panels);
    for (const auto& [binding, input] : bound) {
        bool forPanels = !binding->presses.empty();
        // Of a shared button's bindings, those that press panel buttons are skipped during play
        // and the others are skipped outside it. A button with a single binding passes in both
        // states.
        if (bound.size() > 1 && forPanels == atPlay) continue;
        // Crouch is a held state, not a queued press, so only a flag is set and apply reads it
        // each frame.
        if (is(*binding, "crouch")) padCrouch_ = true;
        // A bite the game takes (its attack button is shown) is felt in the hands.
        if (is(*binding, "attack") && attackShown(panels)) pads_.buzz(pad);
        act(*binding, *input, panels, queue, false);
    }
}

// uiCaptured turns away new pointer presses and the wheel, but not motion or releases, so a hold
// begun earlier can still follow its pointer and end.
bool ShellInput::handle(const SDL_Event& event, const PanelFrame& panels, InputQueue& queue,
                        bool uiCaptured) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL's which is a device index when a pad is added but an instance id when one is
            // removed, so these two calls take different kinds of number.
            pads_.added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_.removed(event.cdevice.which);
            return true;
        // Touches come as finger events; the mouse events SDL makes of them are left out.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (mouseLook_ || dragLook_) {
                // Several motion events can arrive between frames; they add up here until apply
                // spends them.
                mouseTurn_.x += static_cast<float>(event.motion.xrel);
                mouseTurn_.y += static_cast<float>(event.motion.yrel);
            }
            if (mouseLook_) return true;  // a captured mouse points at nothing
            pointer_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            holds_.move(kMouse, pointer_, panels);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (uiCaptured) return false;
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            device_ = InputDevice::Keyboard;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                dragLook_ = playing(panels);
                return true;
            }
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            if (mouseLook_) {  // looking, the left button bites
                // A captured mouse has no meaningful position, so the button is found by shortcut
                // rather than by what lies under the pointer.
                if (const Binding* attack = findBinding("attack")) pressShown(queue, panels, *attack);
                return true;
            }
            pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            pointerDown(queue, panels, kMouse, pointer_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button == SDL_BUTTON_LEFT) holds_.release(kMouse);
            if (event.button.button == SDL_BUTTON_RIGHT) dragLook_ = false;
            return true;
        case SDL_MOUSEWHEEL:
            if (uiCaptured || event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            zoomSteps_ += static_cast<float>(event.wheel.y);
            return true;
        case SDL_FINGERDOWN:
            // Noted before the capture test, so a finger landing on captured UI still counts as a
            // touch screen in use.
            touchSeen_ = true;
            if (uiCaptured) return false;
            if (auto at = fingerPoint(event.tfinger)) pointerDown(queue, panels, event.tfinger.fingerId, *at);
            return true;
        case SDL_FINGERMOTION:
            if (auto at = fingerPoint(event.tfinger)) holds_.move(event.tfinger.fingerId, *at, panels);
            return true;
        case SDL_FINGERUP:
            holds_.release(event.tfinger.fingerId);
            return true;
        case SDL_KEYDOWN:
            // Repeats stop here, so holding a key neither presses again nor changes the device
            // shown.
            if (event.key.repeat) return false;
            device_ = InputDevice::Keyboard;
            keyDown(event.key, panels, queue);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            device_ = InputDevice::Pad;
            padDown(SDL_GameControllerGetStringForButton(
                        static_cast<SDL_GameControllerButton>(event.cbutton.button)),
                    event.cbutton.which, panels, queue);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) padCrouch_ = false;
            return true;
        default:
            return false;
    }
}

UiPoint ShellInput::heldKeys(const char* action) const {
    UiPoint push;
    const Binding* binding = findBinding(action);
    if (!binding) return push;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    for (const InputName& input : binding->keys) {
        SDL_Scancode code = SDL_GetScancodeFromName(input.sdl);
        // Pushes are summed, so opposite keys cancel out, and two keys for the same way give 2,
        // which the clamp brings back to 1. Names SDL does not know are skipped.
        if (code != SDL_SCANCODE_UNKNOWN && keys[code]) push.x += input.x, push.y += input.y;
    }
    push.x = std::clamp(push.x, -1.0f, 1.0f);
    push.y = std::clamp(push.y, -1.0f, 1.0f);
    return push;
}

void ShellInput::apply(Engine& engine, const PanelFrame& panels, double appSeconds) {
    // The first call has no earlier time and gets 0. The cap of 0.1 s limits the jump after a
    // stall: a held look key then turns at most 120 * 0.1 = 12 degrees.
    auto dt = static_cast<float>(lastApplied_ < 0.0 ? 0.0 : std::clamp(appSeconds - lastApplied_, 0.0, 0.1));
    lastApplied_ = appSeconds;
    // Hidden touch controls hold nothing, and stop the keyboard and pad too.
    holds_.keepShown(panels);
    bool atPlay = playing(panels) && !controlsPage_;
    bool atLook = looking(panels) && !controlsPage_;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    SDL_Scancode crouchKey = SDL_SCANCODE_UNKNOWN;
    if (const Binding* crouch = findBinding("crouch"); crouch && !crouch->keys.empty())
        crouchKey = SDL_GetScancodeFromName(crouch->keys.front().sdl);
    // Pointer holds were already trimmed to the shown controls above; the key and the pad flag
    // need the same check made here.
    bool crouch =
        holds_.crouchHeld() || (panels.controlShown("crouch") &&
                                ((crouchKey != SDL_SCANCODE_UNKNOWN && keys[crouchKey]) || padCrouch_));
    // Away from play the ramp still runs, towards zero, so an old push does not linger in eased_.
    UiPoint wanted = atPlay ? heldKeys("move") : UiPoint{};
    eased_ = {rampedKey(eased_.x, wanted.x, dt, kKeyRampSeconds),
              rampedKey(eased_.y, wanted.y, dt, kKeyRampSeconds)};
    float x = eased_.x, y = eased_.y;
    float yaw = atLook ? heldKeys("look").x * kKeyTurnRate * dt : 0.0f;
    float pitch = 0.0f;
    for (auto& [id, pad] : pads_.open()) {
        // SDL's vertical axis grows downwards, while the stick counts up as positive.
        float px = axis(pad, SDL_CONTROLLER_AXIS_LEFTX), py = -axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        // A pushed pad stick replaces the keys' push instead of adding to it, and with several
        // pads the last one pushed counts. The right sticks below add up.
        if (panels.stick && (px != 0 || py != 0)) x = px, y = py, device_ = InputDevice::Pad;
        float rx = axis(pad, SDL_CONTROLLER_AXIS_RIGHTX), ry = axis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
        if (atLook && (rx != 0 || ry != 0)) {
            yaw += rx * kPadTurnRate * dt;
            pitch += ry * kPadTurnRate * dt;
            device_ = InputDevice::Pad;
        }
    }
    // Read last, so a dragged on-screen stick wins over both keys and pads.
    if (auto dragged = panels.stick ? holds_.stick() : std::nullopt) x = dragged->x, y = dragged->y;
    // Not scaled by dt, since pixels already measure the whole movement: 100 pixels turn 15
    // degrees at any frame rate.
    yaw += mouseTurn_.x * kMouseDegrees;
    pitch += mouseTurn_.y * kMouseDegrees;
    mouseTurn_ = {};
    if (yaw != 0.0f || pitch != 0.0f) engine.input().turnCamera(yaw, pitch);
    if (zoomSteps_ != 0.0f) engine.input().zoomCamera(zoomSteps_);
    zoomSteps_ = 0.0f;

    float length = std::sqrt(x * x + y * y);
    // Only pushes that are too long are shortened: two keys giving (1, 1) have length 1.41 and
    // become (0.71, 0.71), while a gentle push keeps its strength.
    if (length > 1.0f) x /= length, y /= length;
    knob_ = {x, y};
    feed(engine, {x, y}, crouch);
}

void ShellInput::feed(Engine& engine, UiPoint stick, bool crouch) {
    // Only changes go in, so script lines that set the controls are not overwritten.
    if (stick.x != fed_.x || stick.y != fed_.y) engine.input().setStick(stick.x, stick.y);
    if (crouch != fedCrouch_) engine.input().setCrouch(crouch);
    // These hold what was last sent from here, not what the engine has now. After a script moves
    // the stick, an idle player's zero stays unsent until the player's own input changes.
    fed_ = stick;
    fedCrouch_ = crouch;
}

}  // namespace mf
