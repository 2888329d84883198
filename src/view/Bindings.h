#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mf {

// A key or pad input: the name SDL knows it by, how the player reads it, and for the
// inputs that steer (walking, turning the camera, zoom) the way it pushes.
struct InputName {
    const char* sdl;
    const char* shown;
    float x = 0.0f;
    float y = 0.0f;
};

// One thing the player can do and every input that does it. The window's input mapping,
// the key caps on buttons, the tutorial hints, the Controls page and the README's table
// are all read from this one table.
struct Binding {
    const char* action;                // the name the code uses
    const char* what;                  // what it does, for the player
    std::vector<InputName> keys;       // keyboard scancode names
    const char* mouse;                 // "" when the mouse has no part
    std::vector<InputName> pad;        // game controller buttons and axes
    std::vector<const char*> presses;  // the button shortcuts it presses: the topmost shown one
    const char* note;                  // which wins where two inputs could; "" when nothing to say
};

enum class InputDevice { Keyboard, Pad };

const std::vector<Binding>& bindings();
// nullptr for an action the table does not have.
const Binding* findBinding(std::string_view action);
// The binding whose key presses buttons with this shortcut; nullptr when none does.
const Binding* bindingPressing(std::string_view shortcut);

// What a button or input control shows as its key: the first key (or pad input) of the
// action, or of the binding that presses that shortcut; "" when nothing does.
std::string keyCap(std::string_view actionOrShortcut, InputDevice device);
// A line naming the keys of some actions: "W/A/S/D: walk   F: bite".
std::string hintLine(std::string_view actions, InputDevice device);
// Every binding as the README's Markdown table, its header line first.
std::string controlsTable();

}  // namespace mf
