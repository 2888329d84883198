/*
 * Checks the path from a key or pad button to what it does in the game. The first test looks up
 * the names in the bindings table with SDL. The others build an SDL event by hand, pass it to
 * ShellInput together with a made-up set of visible buttons, and read the presses left in the
 * queue. ShellInput keeps the open controls page, the focus and the last device between events, so
 * tests of those send several events to the same input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InputQueue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "shell/input/ShellInput.h"
#include "view/Bindings.h"

namespace mf {
namespace {

// SDL answers a name it does not know with a marker value and no error, so a misspelt binding
// would otherwise just never fire.
TEST(BindingNames, AreNamesSdlKnows) {
    for (const Binding& binding : bindings()) {
        for (const InputName& key : binding.keys) {
            EXPECT_NE(SDL_GetScancodeFromName(key.sdl), SDL_SCANCODE_UNKNOWN)
                << binding.action << ": " << key.sdl;
        }
        // A pad binding may name a button or an axis, such as a trigger, so either lookup may
        // succeed.
        for (const InputName& pad : binding.pad) {
            bool known = SDL_GameControllerGetButtonFromString(pad.sdl) != SDL_CONTROLLER_BUTTON_INVALID ||
                         SDL_GameControllerGetAxisFromString(pad.sdl) != SDL_CONTROLLER_AXIS_INVALID;
            EXPECT_TRUE(known) << binding.action << ": " << pad.sdl;
        }
    }
}

// A moment of play: the buttons shown, bottom to top (id and shortcut), whether the
// stick and the jump control are up, one key or pad button going down, and what it does.
struct KeyCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> shown;
    bool stick;
    SDL_Scancode key;
    const char* pad;       // instead of the key when set
    const char* expected;  // the pressed button's id, "jump", or "" for nothing
    // GoogleTest finds this by argument lookup and prints the name; without it a failing case
    // would be shown as raw bytes.
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<std::pair<const char*, const char*>> kHud = {{"PauseBtn", "pause"},
                                                               {"AttackBtn", "attack"}};
// The pause menu lies over the play buttons, which stay in the list beneath it. Restart and Home
// have no shortcut of their own, so the focus is the way to reach them by key.
const std::vector<std::pair<const char*, const char*>> kPaused = {
    {"TutorialNext", "confirm"}, {"PauseBtn", "pause"}, {"AttackBtn", "attack"},
    {"Resume", "resume"},        {"Restart", ""},       {"Home", ""}};

class KeyPresses : public testing::TestWithParam<KeyCase> {
protected:
    // No subsystem is started, as the events are made by hand and need neither a window nor a real
    // device.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    // Where the key's press lands, after one frame's worth of events.
    std::string pressed(ShellInput& input, const KeyCase& c) {
        // The queue's press holds only a weak pointer to its button, so the nodes have to live
        // until the presses are read below.
        std::vector<std::shared_ptr<SceneNode>> nodes;
        PanelFrame panels;
        for (const auto& [id, shortcut] : c.shown) {
            nodes.push_back(std::make_shared<SceneNode>(id, "", true, nullptr));
            panels.buttons.push_back({nodes.back(), {}, shortcut, ""});
        }
        // The stick and the jump control come and go together; their absence, as while eating,
        // tells the input that this is not play.
        if (c.stick) {
            panels.stick = UiRect{0, 0, 10, 10};
            nodes.push_back(std::make_shared<SceneNode>("JumpBtn", "", true, nullptr));
            panels.controls.push_back({nodes.back(), {}, "jump"});
        }
        SDL_Event event{};
        // A pad name wins over the key, so the pad cases pass an unknown scancode.
        if (c.pad) {
            event.type = SDL_CONTROLLERBUTTONDOWN;
            event.cbutton.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(c.pad));
        } else {
            event.type = SDL_KEYDOWN;
            event.key.keysym.scancode = c.key;
        }
        InputQueue queue;
        input.handle(event, panels, queue, false);
        // All presses are joined into one text, so an event that did two things would read like
        // "Resumejump" and match no expected value.
        std::string what;
        for (const InputQueue::Press& press : queue.takePresses()) {
            if (const auto* button = std::get_if<InputQueue::PressButton>(&press)) {
                if (auto node = button->button.lock()) what += node->id();
            } else if (std::holds_alternative<InputQueue::Jump>(press)) {
                what += "jump";
            } else {
                what += "shortcut";
            }
        }
        return what;
    }
};

TEST_P(KeyPresses, ReachTheButtonTheTableSays) {
    Log log(LogLevel::Warn, std::cerr);
    ShellInput input({}, log);
    EXPECT_EQ(pressed(input, GetParam()), GetParam().expected);
}

// The same key is tried with and without a panel where its meaning changes: Esc gives PauseBtn in
// play and Resume when paused, and pad A gives jump in play and Resume on the panel. Space never
// confirms. Crouching puts no press in the queue, so pad B expects an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyPresses,
    testing::Values(KeyCase{"EnterPressesThePanelOnTop", kPaused, true, SDL_SCANCODE_RETURN, nullptr,
                            "Resume"},
                    KeyCase{"EscResumesWhenPaused", kPaused, true, SDL_SCANCODE_ESCAPE, nullptr, "Resume"},
                    KeyCase{"EscPausesWhilePlaying", kHud, true, SDL_SCANCODE_ESCAPE, nullptr, "PauseBtn"},
                    KeyCase{"FBites", kHud, true, SDL_SCANCODE_F, nullptr, "AttackBtn"},
                    KeyCase{"SpaceJumpsWhilePlaying", kHud, true, SDL_SCANCODE_SPACE, nullptr, "jump"},
                    KeyCase{"SpaceNeverPressesAPanel", kPaused, true, SDL_SCANCODE_SPACE, nullptr, ""},
                    KeyCase{"EnterWithNoPanelDoesNothing", kHud, true, SDL_SCANCODE_RETURN, nullptr, ""},
                    KeyCase{"PadAJumpsWhilePlaying", kHud, true, SDL_SCANCODE_UNKNOWN, "a", "jump"},
                    KeyCase{"PadAConfirmsOnAPanel", kPaused, true, SDL_SCANCODE_UNKNOWN, "a", "Resume"},
                    KeyCase{"PadBCrouchesWhilePlaying", kHud, true, SDL_SCANCODE_UNKNOWN, "b", ""},
                    KeyCase{"PadStartPauses", kHud, true, SDL_SCANCODE_UNKNOWN, "start", "PauseBtn"},
                    // While the crocodile eats the stick is away but no panel is up.
                    KeyCase{"EnterWhileEatingPressesNothing", kHud, false, SDL_SCANCODE_RETURN, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// These tests share the fixture but have no parameter, so GetParam must not be called here. The
// expected field of the cases they build is not read; the text in each comparison counts.
TEST_F(KeyPresses, TheControlsPagePausesPlayAndHoldsTheKeysUntilClosed) {
    Log log(LogLevel::Warn, std::cerr);
    ShellInput input({}, log);
    // F1 in play does two things: it opens the page and presses PauseBtn, so the game does not run
    // on behind it.
    EXPECT_EQ(pressed(input, {"F1", kHud, true, SDL_SCANCODE_F1, nullptr, ""}), "PauseBtn");
    EXPECT_TRUE(input.controlsPageOpen());
    EXPECT_EQ(pressed(input, {"F", kHud, true, SDL_SCANCODE_F, nullptr, ""}), "");
    // Esc is used up by closing the page, so it does not press the pause button as it would in
    // play.
    EXPECT_EQ(pressed(input, {"Esc", kHud, true, SDL_SCANCODE_ESCAPE, nullptr, ""}), "");
    EXPECT_FALSE(input.controlsPageOpen());
    // With a panel already up the page opens without a press, since a second one on the pause
    // button is not wanted.
    EXPECT_EQ(pressed(input, {"F1 on a panel", kPaused, true, SDL_SCANCODE_F1, nullptr, ""}), "");
    EXPECT_TRUE(input.controlsPageOpen());
}

TEST_F(KeyPresses, SteeringKeysWalkTheFocusOnlyOnAPanel) {
    Log log(LogLevel::Warn, std::cerr);
    ShellInput input({}, log);
    pressed(input, {"W while eating", kHud, false, SDL_SCANCODE_W, nullptr, ""});
    EXPECT_EQ(input.focusedId(), "") << "no panel is up while the crocodile eats";
    pressed(input, {"Down on the pause menu", kPaused, true, SDL_SCANCODE_DOWN, nullptr, ""});
    // With no focus yet, the first step down lands on the first button in the list.
    EXPECT_EQ(input.focusedId(), "TutorialNext");
    pressed(input, {"Up", kPaused, true, SDL_SCANCODE_UP, nullptr, ""});
    // Going up from the first of the six buttons wraps to the last, so the list works as a ring.
    EXPECT_EQ(input.focusedId(), "Home") << "round to the last";
}

TEST_F(KeyPresses, ThePadsButtonsNameTheCapsOnceUsed) {
    Log log(LogLevel::Warn, std::cerr);
    ShellInput input({}, log);
    // Before any event the device counts as the keyboard; after that the latest press decides, in
    // both directions.
    EXPECT_EQ(input.device(), InputDevice::Keyboard);
    pressed(input, {"A", kHud, true, SDL_SCANCODE_UNKNOWN, "a", ""});
    EXPECT_EQ(input.device(), InputDevice::Pad);
    pressed(input, {"F", kHud, true, SDL_SCANCODE_F, nullptr, ""});
    EXPECT_EQ(input.device(), InputDevice::Keyboard);
}

}  // namespace
}  // namespace mf
