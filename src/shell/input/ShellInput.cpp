#include "shell/input/ShellInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/InputQueue.h"

namespace mf {

namespace {

// The mouse's key among the pointers; fingers use their own ids.
constexpr int64_t kMouse = INT64_MIN;

// Where a finger is, in window points.
std::optional<UiPoint> fingerPoint(const SDL_TouchFingerEvent& finger) {
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window) return std::nullopt;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return UiPoint{finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)};
}

float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    float v = static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f;
    return std::abs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

ShellInput::ShellInput() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

ShellInput::~ShellInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void ShellInput::openController(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
}

void ShellInput::press(InputQueue& queue, const PanelFrame& panels, const std::string& shortcut) {
    if (shortcut == "jump" && panels.controlShown("jump")) queue.jump();
    queue.shortcut({shortcut});
}

void ShellInput::pressFocused(InputQueue& queue, const PanelFrame& panels, const std::string& shortcut) {
    for (const ShownButton& shown : panels.buttons) {
        auto node = shown.node.lock();
        if (node && node->id() == focusedId_) {
            queue.press(node);
            return;
        }
    }
    press(queue, panels, shortcut);
}

void ShellInput::moveFocus(const PanelFrame& panels, int step) {
    if (panels.buttons.empty()) return;
    int count = static_cast<int>(panels.buttons.size());
    int current = -1;
    for (int i = 0; i < count; ++i) {
        auto node = panels.buttons.at(static_cast<size_t>(i)).node.lock();
        if (node && node->id() == focusedId_) current = i;
    }
    int next = current < 0 ? (step > 0 ? 0 : count - 1) : ((current + step) % count + count) % count;
    if (auto node = panels.buttons.at(static_cast<size_t>(next)).node.lock()) focusedId_ = node->id();
}

void ShellInput::pointerDown(InputQueue& queue, const PanelFrame& panels, int64_t pointer, UiPoint at) {
    if (holds_.press(pointer, at, panels, queue)) return;
    if (const ShownButton* shown = panels.buttonAt(at)) queue.press(shown->node);
}

bool ShellInput::handle(const SDL_Event& event, const PanelFrame& panels, InputQueue& queue,
                        bool uiCaptured) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = pads_.find(event.cdevice.which);
            if (found != pads_.end()) {
                SDL_GameControllerClose(found->second);
                pads_.erase(found);
            }
            return true;
        }
        // Touches come as finger events; the mouse events SDL makes of them are left out.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            pointer_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            holds_.move(kMouse, pointer_, panels);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || uiCaptured) return false;
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            pointerDown(queue, panels, kMouse, pointer_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                holds_.release(kMouse);
            return true;
        case SDL_FINGERDOWN:
            if (uiCaptured) return false;
            if (auto at = fingerPoint(event.tfinger)) pointerDown(queue, panels, event.tfinger.fingerId, *at);
            return true;
        case SDL_FINGERMOTION:
            if (auto at = fingerPoint(event.tfinger)) holds_.move(event.tfinger.fingerId, *at, panels);
            return true;
        case SDL_FINGERUP:
            holds_.release(event.tfinger.fingerId);
            return true;
        case SDL_KEYDOWN: {
            if (event.key.repeat || uiCaptured) return false;
            SDL_Scancode key = event.key.keysym.scancode;
            bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            bool playing = panels.stick.has_value();
            if (key == SDL_SCANCODE_SPACE) press(queue, panels, "jump");
            if (key == SDL_SCANCODE_F) press(queue, panels, "attack");
            if (key == SDL_SCANCODE_C) press(queue, panels, "crouch");
            if (key == SDL_SCANCODE_E || key == SDL_SCANCODE_PAGEDOWN) press(queue, panels, "next");
            if (key == SDL_SCANCODE_Q || key == SDL_SCANCODE_PAGEUP) press(queue, panels, "previous");
            if (key == SDL_SCANCODE_ESCAPE) queue.shortcut({"pause", "back"});
            if (key == SDL_SCANCODE_TAB) moveFocus(panels, shift ? -1 : 1);
            if (!playing && (key == SDL_SCANCODE_DOWN || key == SDL_SCANCODE_RIGHT)) moveFocus(panels, 1);
            if (!playing && (key == SDL_SCANCODE_UP || key == SDL_SCANCODE_LEFT)) moveFocus(panels, -1);
            if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)
                pressFocused(queue, panels, "confirm");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            auto b = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            bool playing = panels.stick.has_value();
            if (b == SDL_CONTROLLER_BUTTON_A && playing) press(queue, panels, "jump");
            if (b == SDL_CONTROLLER_BUTTON_A && !playing) pressFocused(queue, panels, "confirm");
            if (b == SDL_CONTROLLER_BUTTON_X) press(queue, panels, "attack");
            if (b == SDL_CONTROLLER_BUTTON_B) {
                padCrouch_ = true;
                if (!playing) press(queue, panels, "back");
            }
            if (b == SDL_CONTROLLER_BUTTON_START) queue.shortcut({"pause", "back"});
            if (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) press(queue, panels, "next");
            if (b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) press(queue, panels, "previous");
            if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                moveFocus(panels, 1);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                moveFocus(panels, -1);
            return true;
        }
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) padCrouch_ = false;
            return true;
        default:
            return false;
    }
}

void ShellInput::apply(Engine& engine, const PanelFrame& panels) {
    // Hidden touch controls hold nothing, and stop the keyboard and pad too.
    holds_.keepShown(panels);
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    bool crouch =
        holds_.crouchHeld() || (panels.controlShown("crouch") && (keys[SDL_SCANCODE_C] || padCrouch_));
    float x = 0, y = 0;
    if (panels.stick) {
        if (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]) x -= 1;
        if (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) x += 1;
        if (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) y += 1;
        if (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]) y -= 1;
        for (auto& [id, pad] : pads_) {
            float px = axis(pad, SDL_CONTROLLER_AXIS_LEFTX), py = -axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
            if (px != 0 || py != 0) x = px, y = py;
        }
        if (auto dragged = holds_.stick()) x = dragged->x, y = dragged->y;
    }
    float length = std::sqrt(x * x + y * y);
    if (length > 1.0f) x /= length, y /= length;
    knob_ = {x, y};
    feed(engine, {x, y}, crouch);
}

void ShellInput::feed(Engine& engine, UiPoint stick, bool crouch) {
    // Only changes go in, so script lines that set the controls are not overwritten.
    if (stick.x != fed_.x || stick.y != fed_.y) engine.input().setStick(stick.x, stick.y);
    if (crouch != fedCrouch_) engine.input().setCrouch(crouch);
    fed_ = stick;
    fedCrouch_ = crouch;
}

}  // namespace mf
