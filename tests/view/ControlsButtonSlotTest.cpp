// The Controls corner button against the shipped screens: wherever the button shows (a
// paused level with its HUD, the main menu), it covers none of their buttons, controls and
// key pills (drawn inside their controls), at every window size and UI size the game offers.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/PrefStore.h"
#include "support/CaseName.h"
#include "view/FrameExtractor.h"

namespace mf {
namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a from 0
// to 10 and b starting at 10, 10 < 10 is false.
bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Screen {
    const char* name;
    bool stick;  // whether the HUD's stick and its key pill show there
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*open)(TestWorld& world);
};

const Screen kScreens[] = {
    {"paused level", true,
     [](TestWorld& world) {
         // The prefs are written before the scene opens, as its creation steps may read them.
         world.prefs().setInt("levelNumber", 3);
         world.prefs().setInt("CurrentPlayer", 0);
         world.open("GamePlay");
         world.advance(0.5);
         // ASSERT_TRUE returns only from this lambda, so after a failed click the test body still
         // goes on with the screen as it is.
         ASSERT_TRUE(world.click("lvlStart"));
         world.advance(1.0);
         ASSERT_TRUE(world.click("OnPauseClick"));
         world.advance(0.5);
     }},
    {"main menu", false,
     [](TestWorld& world) {
         world.open("MainMenu");
         world.advance(1.0);
     }},
};

class ControlsButtonSlot : public testing::TestWithParam<Screen> {};

TEST_P(ControlsButtonSlot, CoversNothingTheScreenShowsAtAnyWindowSize) {
    // The screen is opened once and then laid out again for each size; no frames run in between,
    // so only the canvas changes.
    TestWorld world;
    GetParam().open(world);
    FrameExtractor extractor{std::filesystem::path(MF_CONTENT_DIR) / "models"};
    struct Window {
        float w, h;
    };
    const Window windows[] = {{800, 600},  {1024, 768},  {1280, 720},  {1280, 1024}, {1366, 768},
                              {1600, 900}, {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440}};
    for (const Window& window : windows) {
        // Ten windows at three UI sizes make thirty layouts for each screen.
        for (float userScale : {0.75f, 1.0f, 1.5f}) {
            const UiCanvas canvas = UiCanvas::forWindow(window.w, window.h, userScale);
            const DrawFrame frame = extractor.extract(world.engine().scene()->roots(), canvas, 2.0f);
            const PanelFrame& panels = frame.panels;
            const UiRect slot = controlsButtonSlot(canvas);
            // Names the layout in each message, as a failure inside the loops would not otherwise
            // tell which size it belongs to.
            const std::string at = std::to_string(static_cast<int>(window.w)) + "x" +
                                   std::to_string(static_cast<int>(window.h)) + " at " +
                                   std::to_string(userScale);
            // Keeps the slot inside the window's left and bottom edges.
            EXPECT_GE(slot.x, 0.0f) << at;
            EXPECT_LE(slot.y + slot.h, window.h) << at;
            EXPECT_GE(slot.h, 14.0f) << at << ": still big enough to read and hit";
            // Without any buttons the overlap loop would pass while checking nothing.
            ASSERT_FALSE(panels.buttons.empty()) << at;
            // Works both ways: the paused level must show the stick and the main menu must not.
            ASSERT_EQ(panels.stick.has_value(), GetParam().stick) << at;
            for (const ShownButton& button : panels.buttons) {
                // The frame holds its nodes weakly. The lock is needed just for the message, which
                // falls back to "?" if the node is gone.
                auto node = button.node.lock();
                EXPECT_FALSE(overlaps(slot, button.rect)) << at << " covers " << (node ? node->id() : "?");
            }
            for (const ShownControl& control : panels.controls) {
                auto node = control.node.lock();
                EXPECT_FALSE(overlaps(slot, control.rect)) << at << " covers " << (node ? node->id() : "?");
            }
            if (panels.stick) {
                EXPECT_FALSE(overlaps(slot, *panels.stick)) << at << " covers the stick";
            }
            // Unlike the stick, the map is not required on either screen; it is checked only where
            // it is drawn.
            if (panels.minimap) {
                EXPECT_FALSE(overlaps(slot, *panels.minimap)) << at << " covers the map";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScreens, ControlsButtonSlot, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             // GoogleTest does not accept spaces in a parameter's name, so "paused
                             // level" cannot be used as it stands.
                             return wordsName(info.param.name);
                         });

}  // namespace
}  // namespace mf
