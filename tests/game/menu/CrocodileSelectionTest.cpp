// The screens between the main panel and the loading panel in the shipped menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/Ui.h"
#include "support/TestWorld.h"

namespace mf {
namespace {

// Presses the shipped main menu's buttons and checks which panels, models and stored values each
// press leaves behind. Every test opens its own world and goes through toMainPanel first, because
// the presses that follow start from the main panel. expectScreen compares one table row with the
// objects' active flags and the canvas mode, while shownCrocodile reduces the models and spec
// panels to a single index. State carries over from press to press within a world, so the order of
// the presses is part of each case.
constexpr int kCrocodiles = 4;

// A failed ASSERT in this helper returns from the helper only; the calling test carries on.
void toMainPanel(TestWorld& world) {
    world.open("MainMenu");
    world.frame();  // set-up runs before the first frame
    ASSERT_TRUE(world.click("CloseRewardPanel"));
    // The level buttons come on after a delay in game time, so the paths that end in selectLevel
    // need this wait.
    world.advance(0.3);
}

// The crocodile model and spec panel on display; -1 unless exactly one pair is shown.
int shownCrocodile(TestWorld& world) {
    // -1 means "none found yet" during the loop and "no single pair" as the result.
    int shown = -1;
    for (int i = 0; i < kCrocodiles; ++i) {
        const bool model = world.object("Croc" + std::to_string(i)).activeSelf();
        const bool spec = world.object("Spec" + std::to_string(i)).activeSelf();
        // A model without its spec panel, or the reverse, spoils the answer even when another pair
        // is complete.
        if (model != spec) return -1;
        if (model) {
            if (shown != -1) return -1;
            shown = i;
        }
    }
    return shown;
}

struct Screen {
    const char* press;
    std::optional<int32_t> arg;
    // The rows fill these by position, and swapped flags still compile, so the order here and in
    // the rows must change together.
    bool mainPanel, bikePanel, modepanel, daymode, loadPanel, crocodiles, camera;
    CanvasMode canvas;
};

constexpr CanvasMode kOver = CanvasMode::Overlay;
constexpr CanvasMode kCam = CanvasMode::Camera;

// Uses EXPECT throughout, so one run reports every object that differs, with the path and press
// that led there.
void expectScreen(TestWorld& world, const Screen& s, const std::string& path) {
    const std::string where = path + " after " + s.press;
    EXPECT_EQ(world.object("mainPanel").activeSelf(), s.mainPanel) << where;
    EXPECT_EQ(world.object("bikePanel").activeSelf(), s.bikePanel) << where;
    EXPECT_EQ(world.object("modepanel").activeSelf(), s.modepanel) << where;
    EXPECT_EQ(world.object("daymode").activeSelf(), s.daymode) << where;
    EXPECT_EQ(world.object("loadPanel").activeSelf(), s.loadPanel) << where;
    EXPECT_EQ(world.object("Crocodiles").activeSelf(), s.crocodiles) << where;
    EXPECT_EQ(world.object("MenuCamera").activeSelf(), s.camera) << where;
    EXPECT_EQ(world.component<CanvasComponent>("canvass").mode(), s.canvas) << where;
}

TEST(CrocodileSelection, ScreensLeaveTheirObjectsAsTheTableSays) {
    // press, arg: main bike mode day load crocodiles camera canvas
    const Screen crocodilePanel{"", {}, false, true, false, false, false, true, true, kCam};
    // Takes the screen by value, so each call fills in a copy and the templates below stay
    // reusable.
    auto at = [](Screen s, const char* press, std::optional<int32_t> arg = {}) {
        s.press = press;
        s.arg = arg;
        return s;
    };
    const Screen mainPanel{"", {}, true, false, false, false, false, false, false, kOver};
    const Screen modePanel{"", {}, false, false, true, false, false, true, true, kCam};
    const Screen listFromSelect{"", {}, false, false, false, true, false, false, false, kOver};
    // The level list keeps traces of its route: selectBike leaves the camera off and the canvas in
    // overlay mode, while openDayMode leaves the camera on and the canvas in camera mode. The
    // loading screens inherit the same difference.
    const Screen listFromMode{"", {}, false, false, false, true, false, false, true, kCam};
    const Screen loadingFromSelect{"", {}, false, false, false, false, true, false, false, kOver};
    const Screen loadingFromMode{"", {}, false, false, false, false, true, false, true, kCam};

    // closeDayMode leads back to the crocodile panel from both routes, with camera and canvas
    // restored.
    const std::vector<std::pair<const char*, std::vector<Screen>>> paths{
        {"browse and leave",
         {at(crocodilePanel, "play"), at(modePanel, "openModePanel"), at(crocodilePanel, "closeLevelPanel"),
          at(listFromSelect, "selectBike"), at(crocodilePanel, "closeDayMode"),
          at(mainPanel, "closeBikePanel")}},
        {"through select",
         {at(crocodilePanel, "play"), at(listFromSelect, "selectBike"),
          at(loadingFromSelect, "selectLevel", 3)}},
        {"through the mode panel",
         {at(crocodilePanel, "play"), at(modePanel, "openModePanel"), at(listFromMode, "openDayMode"),
          at(crocodilePanel, "closeDayMode"), at(modePanel, "openModePanel"), at(listFromMode, "openDayMode"),
          at(loadingFromMode, "selectLevel", 12)}},
    };
    for (const auto& [path, screens] : paths) {
        TestWorld world;
        toMainPanel(world);
        // "set-up" is only a label for the failure message; nothing of that name is pressed.
        expectScreen(world, at(mainPanel, "set-up"), path);
        for (const Screen& screen : screens) {
            // Stops at a press that fails, since the later rows assume the screen it leads to.
            ASSERT_TRUE(world.click(screen.press, screen.arg)) << path << ": " << screen.press;
            expectScreen(world, screen, path);
        }
    }
}

// With four crocodiles, previousBike at 0 gives 3 and nextBike at 3 gives 0. Each row continues
// from the index the row before left.
TEST(CrocodileSelection, CarouselWrapsBothWays) {
    // After each press, the crocodile on display.
    const std::vector<std::pair<const char*, int>> presses{
        {"play", 0},     {"previousBike", 3}, {"previousBike", 2}, {"nextBike", 3},
        {"nextBike", 0}, {"nextBike", 1},     {"previousBike", 0}, {"previousBike", 3},
    };
    TestWorld world;
    toMainPanel(world);
    for (const auto& [press, expected] : presses) {
        ASSERT_TRUE(world.click(press)) << press;
        EXPECT_EQ(shownCrocodile(world), expected) << press;
        EXPECT_TRUE(world.shown("selectBtn")) << press;
    }
}

// Two nextBike presses reach index 2; the second play must go back to 0 instead of resuming there.
TEST(CrocodileSelection, EveryVisitFromTheMainPanelStartsAtTheFirstCrocodile) {
    TestWorld world;
    toMainPanel(world);
    for (const char* press : {"play", "nextBike", "nextBike", "closeBikePanel", "play"}) {
        ASSERT_TRUE(world.click(press)) << press;
    }
    EXPECT_EQ(shownCrocodile(world), 0);
    ASSERT_TRUE(world.click("selectBike"));
    EXPECT_EQ(world.prefs().getInt("CurrentPlayer"), 0);
}

// play shows index 0, so target presses of nextBike show that crocodile. Unlike play, closeDayMode
// must keep the index.
TEST(CrocodileSelection, SelectStoresTheShownCrocodileAndTheListReturnsToIt) {
    for (int target = 0; target < kCrocodiles; ++target) {
        TestWorld world;
        toMainPanel(world);
        ASSERT_TRUE(world.click("play"));
        for (int i = 0; i < target; ++i) ASSERT_TRUE(world.click("nextBike"));
        ASSERT_TRUE(world.click("selectBike"));
        EXPECT_EQ(world.prefs().getInt("CurrentPlayer"), target);
        ASSERT_TRUE(world.click("closeDayMode"));
        EXPECT_EQ(shownCrocodile(world), target);
    }
}

TEST(CrocodileSelection, ModePanelPathKeepsTheStoredCrocodile) {
    struct Case {
        const char* what;
        std::vector<const char*> before;  // presses from the main panel before the mode path
        // An optional tells "never written" from a stored 0, which getInt alone cannot do.
        std::optional<int> stored;        // what "CurrentPlayer" holds afterwards; empty: never written
    };
    const std::vector<Case> cases{
        {"never selected", {}, std::nullopt},
        {"selected the second", {"play", "nextBike", "selectBike", "closeDayMode", "closeBikePanel"}, 1},
    };
    for (const Case& c : cases) {
        TestWorld world;
        toMainPanel(world);
        for (const char* press : c.before) ASSERT_TRUE(world.click(press)) << c.what << ": " << press;
        // These presses put index 2 on display, which matches neither expected outcome, so a write
        // by the mode path would show up.
        for (const char* press : {"play", "nextBike", "nextBike", "openModePanel", "openDayMode"}) {
            ASSERT_TRUE(world.click(press)) << c.what << ": " << press;
        }
        ASSERT_TRUE(world.click("selectLevel", 5));
        EXPECT_EQ(world.prefs().getInt("levelNumber"), 5) << c.what;
        EXPECT_EQ(world.prefs().hasKey("CurrentPlayer"), c.stored.has_value()) << c.what;
        EXPECT_EQ(world.prefs().getInt("CurrentPlayer"), c.stored.value_or(0)) << c.what;
    }
}

}  // namespace
}  // namespace mf
