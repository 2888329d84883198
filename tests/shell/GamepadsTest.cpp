// Game controllers through SDL's virtual joystick: opened once however SDL announces them,
// buzzed where they have motors, and mapped from the database files with the environment's
// mappings winning.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "shell/input/Gamepads.h"

namespace mf {
namespace {

struct Motors {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

int SDLCALL rumble(void* userdata, Uint16 low, Uint16 high) {
    auto* motors = static_cast<Motors*>(userdata);
    ++motors->calls;
    motors->low = low;
    motors->high = high;
    return 0;
}

class VirtualPad : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // A pad SDL treats as a game controller; with motors when `motors` is given.
    int attach(Motors* motors) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = motors;
        if (motors) desc.Rumble = rumble;
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    // Hands SDL's device announcements to the pads, as the shell's event loop does.
    static void deliverEvents(Gamepads& pads) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_CONTROLLERDEVICEADDED) pads.added(event.cdevice.which);
            if (event.type == SDL_CONTROLLERDEVICEREMOVED) pads.removed(event.cdevice.which);
        }
    }

    std::ostringstream said;
    Log log{LogLevel::Debug, said};
};

// A pad present at start is announced too; opening it again would keep it open for good.
TEST_F(VirtualPad, EachPadIsOpenedOnceAndClosedWithThePads) {
    const int index = attach(nullptr);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    {
        Gamepads pads({}, log);
        deliverEvents(pads);
        pads.added(index);
        ASSERT_EQ(pads.open().size(), 1u);
        EXPECT_NE(SDL_JoystickFromInstanceID(id), nullptr);
    }
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr) << "the pad was opened more than once";
    EXPECT_EQ(said.str(), "");
}

TEST_F(VirtualPad, ABuzzReachesPadsWithMotorsOnly) {
    Motors motors;
    const int withMotors = attach(&motors);
    const int without = attach(nullptr);
    ASSERT_GE(without, 0) << SDL_GetError();
    Gamepads pads({}, log);
    ASSERT_EQ(pads.open().size(), 2u);
    pads.buzz(SDL_JoystickGetDeviceInstanceID(without));
    EXPECT_EQ(motors.calls, 0);
    pads.buzz(SDL_JoystickGetDeviceInstanceID(withMotors));
    EXPECT_EQ(motors.calls, 1);
    EXPECT_GT(motors.low, 0);
    EXPECT_GT(motors.high, 0);
    pads.buzz(-42);  // a pad pulled out meanwhile
    EXPECT_EQ(motors.calls, 1);
}

TEST_F(VirtualPad, TheEnvironmentsMappingsWinOverTheDatabaseFiles) {
    const std::string both = "03000000aaaa0000bbbb000000000000";
    const std::string fileOnly = "03000000cccc0000dddd000000000000";
    const std::string file = testing::TempDir() + "gamecontrollerdb.txt";
    std::ofstream(file) << both << ",From file,a:b0,b:b1,platform:Linux,\n"
                        << fileOnly << ",Only in file,a:b0,b:b1,platform:Linux,\n";
    const std::string chosen = both + ",From environment,a:b1,b:b0,platform:Linux,";
    setenv("SDL_GAMECONTROLLERCONFIG", chosen.c_str(), 1);
    {
        Gamepads pads({file, testing::TempDir() + "no-such-db.txt"}, log);
        auto nameOf = [](const std::string& guid) {
            char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
            std::string text = mapping ? mapping : "";
            SDL_free(mapping);
            return text;
        };
        EXPECT_NE(nameOf(both).find("From environment"), std::string::npos) << nameOf(both);
        EXPECT_NE(nameOf(fileOnly).find("Only in file"), std::string::npos) << nameOf(fileOnly);
    }
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    EXPECT_EQ(said.str(), "");
}

}  // namespace
}  // namespace mf
