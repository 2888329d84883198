#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/Script.h"
#include "engine/core/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "platform/PrefStore.h"
#include "shell/input/ShellInput.h"

namespace mf {
namespace {

// One press of an on-screen button at a moment of a level: the buttons shown then (in
// the order the keyboard's focus walks them), the one pressed, and the keys that press it.
struct Press {
    double at;
    std::vector<std::string> shown;
    std::string button;
    std::string op;
    std::vector<SDL_Scancode> keys;
};

// Start the level, pause it, restart from the pause menu: a key shortcut, a key falling
// back to the next shortcut, and the focus walked with Tab.
const std::vector<Press> kPresses = {
    {0.5, {"StartBtn"}, "StartBtn", "lvlStart", {SDL_SCANCODE_RETURN}},
    {2.0, {"PauseBtn"}, "PauseBtn", "OnPauseClick", {SDL_SCANCODE_ESCAPE}},
    {3.0,
     {"PauseMenuResume", "PauseMenuRestart", "PauseMenuHome"},
     "PauseMenuRestart",
     "OnRestartClick",
     {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}},
};
constexpr double kUntil = 8.0;

enum class Device { Script, Mouse, Keyboard };

const char* nameOf(Device device) {
    switch (device) {
        case Device::Script:
            return "Script";
        case Device::Mouse:
            return "Mouse";
        case Device::Keyboard:
            return "Keyboard";
    }
    return "Unknown";
}
void PrintTo(Device device, std::ostream* out) {
    *out << nameOf(device);
}
std::string deviceName(const testing::TestParamInfo<Device>& info) {
    return nameOf(info.param);
}

UiRect rectOf(size_t index) {
    return {100.0f + 200.0f * static_cast<float>(index), 300.0f, 150.0f, 60.0f};
}

// The panels as the window would have drawn them: the press's buttons side by side.
PanelFrame panelsOf(TestWorld& world, const Press& press) {
    PanelFrame panels;
    for (const std::string& id : press.shown) {
        auto node = world.engine().find(id);
        EXPECT_TRUE(node && node->activeInHierarchy()) << id << " is not shown at " << press.at;
        panels.solids.push_back({rectOf(panels.buttons.size()), static_cast<int>(panels.buttons.size())});
        std::string shortcut;
        for (const auto& component : node->components()) {
            if (auto* button = dynamic_cast<const Button*>(component.get())) shortcut = button->shortcut();
        }
        panels.buttons.push_back({node, rectOf(panels.buttons.size()), shortcut, ""});
    }
    return panels;
}

std::vector<SDL_Event> eventsOf(Device device, const Press& press) {
    std::vector<SDL_Event> events;
    if (device == Device::Mouse) {
        size_t index = 0;
        while (press.shown.at(index) != press.button) ++index;
        UiPoint centre = rectOf(index).center();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(centre.x);
            event.button.y = static_cast<Sint32>(centre.y);
            events.push_back(event);
        }
    }
    if (device == Device::Keyboard) {
        for (SDL_Scancode key : press.keys) {
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.scancode = key;
                events.push_back(event);
            }
        }
    }
    return events;
}

// The trace of level 3 played with one device. The devices' events come between frames,
// as they do while the window reads them, and act in the next frame.
std::vector<std::string> playedWith(Device device) {
    TestWorld world;
    world.prefs().setInt("levelNumber", 3);
    world.prefs().setInt("CurrentPlayer", 0);
    world.open("GamePlay");
    Log log(LogLevel::Warn, std::cerr);
    ShellInput input({}, log);
    PanelFrame panels;
    world.addInput([&](double at) { input.apply(world.engine(), panels, at); });
    std::string lines;
    for (const Press& press : kPresses) lines += std::to_string(press.at) + " click " + press.op + "\n";
    Script script = Script::parse(lines, "presses");
    if (device == Device::Script) world.addInput([&](double at) { script.feed(world.engine(), at); });

    const double frame = 1.0 / 60.0;
    for (const Press& press : kPresses) {
        while (world.appTime() + frame < press.at - 1e-6) world.frame();
        panels = panelsOf(world, press);
        for (const SDL_Event& event : eventsOf(device, press)) {
            input.handle(event, panels, world.engine().queue(), false);
        }
        world.frame();
    }
    world.advance(kUntil - world.appTime());
    return world.timedTrace();
}

// What the script's clicks trace: each press acts at its time, the restart's reload at
// exactly four seconds after it.
const std::vector<std::string>& clickedTrace() {
    static const std::vector<std::string> clicked = playedWith(Device::Script);
    return clicked;
}

TEST(ScriptClicks, ActAtTheirTimeAndTheirDelaysEndExactly) {
    const std::vector<std::string>& clicked = clickedTrace();
    for (const char* line : {"0.500 hide InstructionPanel", "2.000 show PauseMenu", "3.000 show LoadingPanel",
                             "7.000 scene GamePlay"}) {
        EXPECT_NE(std::find(clicked.begin(), clicked.end(), line), clicked.end()) << line;
    }
}

class OneButtonManyDevices : public testing::TestWithParam<Device> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(OneButtonManyDevices, TracesAsTheScriptClickDoes) {
    EXPECT_EQ(playedWith(GetParam()), clickedTrace());
}

INSTANTIATE_TEST_SUITE_P(Presses, OneButtonManyDevices, testing::Values(Device::Mouse, Device::Keyboard),
                         deviceName);

}  // namespace
}  // namespace mf
