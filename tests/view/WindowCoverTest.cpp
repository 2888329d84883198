/*
 * Checks the search for a paint that hides the whole window, first on hand-made paint lists and
 * then on panels extracted from real scenes. The parameterised test compares the index and colour
 * found with those in its case. The scene test opens a scene in a TestWorld, runs a frame and
 * passes the extracted panels to the same search.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "view/FrameExtractor.h"
#include "view/WindowCover.h"

namespace mf {
namespace {

// Builds a paint with only the kind, rectangle and colour set; the other fields keep their
// defaults.
PanelPaint fill(UiRect rect, Color color, PanelPaint::Kind kind = PanelPaint::Kind::Fill) {
    PanelPaint p;
    p.kind = kind;
    p.rect = rect;
    p.color = color;
    return p;
}

constexpr UiRect kWindow{0, 0, 1280, 720};
constexpr Color kSwamp{14, 38, 20, 255};
// An alpha of 110 out of 255 lets the world show through, so this cannot be a cover even at full
// window size.
constexpr Color kDim{0, 0, 0, 110};
constexpr Color kGreen{46, 125, 50, 255};

struct CoverCase {
    std::string name;
    std::vector<PanelPaint> paints;
    int cover;  // the covering paint's index, or -1 for none
};

class WindowCoverTest : public testing::TestWithParam<CoverCase> {};

TEST_P(WindowCoverTest, FindsTheLastOpaqueFillOverTheWholeWindow) {
    PanelFrame panels;
    panels.paints = GetParam().paints;
    const std::optional<WindowCover> cover = windowCover(panels, kWindow);
    if (GetParam().cover < 0) {
        // The message is evaluated only when the check fails, that is when cover holds a value, so
        // an empty optional is not dereferenced.
        EXPECT_FALSE(cover) << "found paint " << cover->paint;
        return;
    }
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->paint, static_cast<size_t>(GetParam().cover));
    EXPECT_TRUE(cover->color == panels.paints[cover->paint].color);
}

// Paints are listed in drawing order and the last one that qualifies wins. In TheLaterOfTwo,
// paints 0 and 1 both qualify and paint 2 is see-through, so the answer is 1. The larger fill
// spans -20 to 1380 by -20 to 780 and so contains the window. The names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Panels, WindowCoverTest,
    testing::Values(
        CoverCase{"Nothing", {}, -1},
        CoverCase{"OpaqueOverTheWindow", {fill({10, 10, 50, 50}, kGreen), fill(kWindow, kSwamp)}, 1},
        CoverCase{
            "LargerThanTheWindow", {fill({-20, -20, 1400, 800}, kSwamp), fill({10, 10, 50, 50}, kGreen)}, 0},
        CoverCase{"TheLaterOfTwo", {fill(kWindow, kGreen), fill(kWindow, kSwamp), fill(kWindow, kDim)}, 1},
        CoverCase{"SeeThroughDim", {fill(kWindow, kDim)}, -1},
        CoverCase{"OnePointShortOfTheRight", {fill({0, 0, 1279, 720}, kSwamp)}, -1},
        CoverCase{"OnePointShortOfTheTop", {fill({0, 1, 1280, 719}, kSwamp)}, -1},
        CoverCase{"AButtonIsNoCover", {fill(kWindow, kGreen, PanelPaint::Kind::Button)}, -1},
        CoverCase{"ABarIsNoCover", {fill(kWindow, kGreen, PanelPaint::Kind::Bar)}, -1}),
    [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

// The shipped scenes: the splash covers the window; a level's HUD and its pause menu
// leave the world in view.
TEST(WindowCoverScenes, TheSplashCoversTheWindowAndALevelDoesNot) {
    TestWorld world;
    FrameExtractor extractor{std::filesystem::path(MF_CONTENT_DIR) / "models"};
    const UiCanvas canvas = UiCanvas::forWindow(1280, 720, 1.0f);
    // Asks for the current scene on each call, since opening another one changes which roots are
    // to be drawn.
    auto extract = [&] { return extractor.extract(world.engine().scene()->roots(), canvas, 0.0f); };
    world.open("Splash");
    world.frame();
    DrawFrame splash = extract();
    const std::optional<WindowCover> cover = windowCover(splash.panels, {0, 0, 1280, 720});
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->color == (Color{0x0E, 0x26, 0x14, 255}));
    // An index below the last means at least one paint follows the cover.
    EXPECT_LT(cover->paint, splash.panels.paints.size() - 1) << "the title is drawn over it";

    // Set before the scene is opened, so that the level number is there when the scene loads.
    world.prefs().setInt("levelNumber", 3);
    world.open("GamePlay");
    world.frame();
    ASSERT_TRUE(world.click("lvlStart"));
    world.frame();
    EXPECT_FALSE(windowCover(extract().panels, {0, 0, 1280, 720}));
    ASSERT_TRUE(world.click("OnPauseClick"));
    EXPECT_FALSE(windowCover(extract().panels, {0, 0, 1280, 720})) << "the pause menu dims the level";
}

}  // namespace
}  // namespace mf
