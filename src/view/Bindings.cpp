/*
 * Holds the table of inputs and answers from it, as a row, a key cap, a hint line or a Markdown
 * table. Lookups scan the rows in order and the first match wins, so the order of the rows
 * matters, as does the order of inputs within a row, whose first one is the key shown. The table
 * is built on first use and never changes afterwards, so the pointers handed out stay good while
 * the program runs.
 */
#include "view/Bindings.h"

#include <algorithm>

namespace mf {

namespace {

// Takes the first `most` names at the most and puts `between` only between two of them, so an
// empty list gives an empty text.
std::string joined(const std::vector<InputName>& names, const char* between, size_t most) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < most; ++i) {
        if (i > 0) out += between;
        out += names[i].shown;
    }
    return out;
}

// An empty cell of the table reads as a dash.
std::string cell(std::string text) {
    return text.empty() ? "-" : text;
}

}  // namespace

const std::vector<Binding>& bindings() {
    // A text with nothing to say is "" and not null, because controlsTable builds a std::string
    // from it. The first key's x and y also tell hintLine whether the row steers, so a steering
    // row must not start with a key that has neither.
    static const std::vector<Binding> table = {
        {"move",
         "Walk and swim",
         {{"W", "W", 0, 1},
          {"A", "A", -1, 0},
          {"S", "S", 0, -1},
          {"D", "D", 1, 0},
          {"Up", "Up", 0, 1},
          {"Left", "Left", -1, 0},
          {"Down", "Down", 0, -1},
          {"Right", "Right", 1, 0}},
         "",
         {{"leftx", "Left stick"}},
         {},
         "keys ease in over a third of a second, so a tap steers a little; on a panel they move the focus"},
        {"jump",
         "Jump",
         {{"Space", "Space"}},
         "",
         {{"a", "A"}},
         {},
         "Space only ever jumps; the pad's A jumps while you play and presses the focused button on a panel"},
        {"crouch", "Crouch (hold)", {{"C", "C"}}, "", {{"b", "B"}}, {}, ""},
        {"attack", "Bite", {{"F", "F"}}, "left click while the mouse looks", {{"x", "X"}}, {"attack"}, ""},
        {"look",
         "Turn the camera",
         {{"J", "J", -1, 0}, {"L", "L", 1, 0}},
         "move (while you play) or right-drag",
         {{"rightx", "Right stick"}},
         {},
         "the mouse looks only while you play; panels, the pause and this page let it go"},
        {"zoom", "Zoom the camera", {{"=", "=", 0, 1}, {"-", "-", 0, -1}}, "wheel", {}, {}, ""},
        {"confirm",
         "Press the panel's main button",
         {{"Return", "Enter"}, {"Keypad Enter", "Keypad Enter"}},
         "left click",
         {{"a", "A"}},
         {"confirm", "resume"},
         "Enter presses the focused button, else the main button of the panel on top"},
        {"back",
         "Pause, resume or go back",
         {{"Escape", "Esc"}},
         "",
         {{"start", "Start"}, {"b", "B"}},
         {"back", "resume", "pause"},
         "Esc goes back on the panel on top, resumes when paused, and pauses while you play"},
        {"next",
         "Next",
         {{"E", "E"}, {"PageDown", "Page Down"}},
         "",
         {{"rightshoulder", "RB"}},
         {"next"},
         ""},
        {"previous",
         "Previous",
         {{"Q", "Q"}, {"PageUp", "Page Up"}},
         "",
         {{"leftshoulder", "LB"}},
         {"previous"},
         ""},
        {"focus",
         "Move between buttons",
         {{"Tab", "Tab", 1, 0}},
         "",
         {{"dpup", "D-pad up", -1, 0}, {"dpdown", "D-pad down", 1, 0}},
         {},
         "Shift+Tab goes back"},
        {"controls",
         "This list of controls",
         {{"F1", "F1"}},
         "the Controls button",
         {{"back", "Back"}},
         {},
         "opening it while you play pauses the game"},
        {"fullscreen", "Full screen", {{"F11", "F11"}}, "", {}, {}, ""},
        {"screenshot", "Screenshot", {{"F12", "F12"}}, "", {}, {}, ""},
    };
    return table;
}

// Compares the whole text, case included: "jump" finds its row, "Jump" does not.
const Binding* findBinding(std::string_view action) {
    for (const Binding& binding : bindings()) {
        if (action == binding.action) return &binding;
    }
    return nullptr;
}

// A shortcut may stand in several rows. "resume" is in both confirm and back, and confirm comes
// first, so its button shows Enter and not Esc.
const Binding* bindingPressing(std::string_view shortcut) {
    for (const Binding& binding : bindings()) {
        if (std::any_of(binding.presses.begin(), binding.presses.end(),
                        [&](const char* s) { return shortcut == s; }))
            return &binding;
    }
    return nullptr;
}

// A shortcut is tried before an action name. "pause" is no action but back presses it, giving Esc;
// "jump" is no shortcut, so its own row gives Space, or A on the pad. A row without inputs for the
// device, such as zoom on the pad, gives an empty text.
std::string keyCap(std::string_view actionOrShortcut, InputDevice device) {
    const Binding* binding = bindingPressing(actionOrShortcut);
    if (!binding) binding = findBinding(actionOrShortcut);
    if (!binding) return "";
    const std::vector<InputName>& names = device == InputDevice::Pad ? binding->pad : binding->keys;
    return names.empty() ? "" : names.front().shown;
}

// Splits the actions at spaces and keeps their order. "move attack" on the keyboard gives "W/A/S/D
// Walk and swim", the dot, then "F Bite"; on the pad the same call names Left stick and X.
std::string hintLine(std::string_view actions, InputDevice device) {
    std::string line;
    size_t from = 0;
    while (from < actions.size()) {
        size_t end = actions.find(' ', from);
        if (end == std::string_view::npos) end = actions.size();
        std::string_view action = actions.substr(from, end - from);
        // Steps past the space; after the last word this lies beyond the end and stops the loop.
        from = end + 1;
        const Binding* binding = findBinding(action);
        // Unknown names are dropped, and so is the empty name that a doubled space leaves.
        if (!binding) continue;
        const std::vector<InputName>& names = device == InputDevice::Pad ? binding->pad : binding->keys;
        // Steering keys go together (W/A/S/D); other keys are alternatives, and one will do.
        bool steers = !names.empty() && (names.front().x != 0.0f || names.front().y != 0.0f);
        // Four names keep W/A/S/D and leave out the arrow keys that follow them in the move row.
        std::string keys = joined(names, "/", steers ? 4 : 1);
        if (keys.empty()) continue;
        // Added only once something stands before it, so a skipped action leaves no stray dot.
        if (!line.empty()) line += "   \xC2\xB7   ";  // a middle dot
        line += keys + " " + binding->what;
    }
    return line;
}

std::string controlsTable() {
    std::string table = "| Action | Keys | Mouse | Gamepad | Notes |\n|---|---|---|---|---|\n";
    for (const Binding& binding : bindings()) {
        // The limit of 99 is far above the longest list, the eight keys of move, so every input is
        // named. Texts go in unescaped: a vertical bar in one would start a new column.
        table += "| " + std::string(binding.what) + " | " + cell(joined(binding.keys, ", ", 99)) + " | " +
                 cell(binding.mouse) + " | " + cell(joined(binding.pad, ", ", 99)) + " | " +
                 cell(binding.note) + " |\n";
    }
    return table;
}

}  // namespace mf
