/*
 * Checks placing a rectangle inside its parent and fitting the UI's units to a window. Both tests
 * walk tables of cases with plain numbers, and the case's text is streamed into each check so that
 * a failure names its row. Nothing is shared between the tests.
 */
#include <gtest/gtest.h>

#include "view/UiLayout.h"

namespace mf {
namespace {

struct PlacementCase {
    const char* what;
    UiPlacement placement;
    UiRect expected;
};

TEST(UiLayout, PlacesRectsByAnchorPivotOffsetAndSize) {
    const UiRect parent{100, 50, 400, 200};
    // Each axis works out as parent start + anchor * parent size + offset - pivot * own size.
    // Centred: x = 100 + 0.5 * 400 - 0.5 * 100 = 250, y = 50 + 0.5 * 200 - 0.5 * 40 = 130.
    const PlacementCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}}, {250, 130, 100, 40}},
        {"top-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}}, {100, 50, 10, 10}},
        {"bottom-right, pivot at its own corner", {{1, 1}, {1, 1}, {0, 0}, {20, 30}}, {480, 220, 20, 30}},
        {"offset moves right and down", {{0, 0}, {0, 0}, {5, 7}, {10, 10}}, {105, 57, 10, 10}},
        {"top centre bar", {{0.5f, 0}, {0.5f, 0}, {0, 12}, {300, 20}}, {150, 62, 300, 20}},
    };
    for (const auto& c : cases) {
        UiRect r = placeRect(parent, c.placement);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.what;
    }
}

TEST(UiLayout, TheReferenceScreenFitsEveryWindowAndWideOnesKeepAMiddleArea) {
    struct Case {
        const char* what;
        float w, h, userScale, pixelsPerUnit;
        UiRect bounds;
        float windowWidth;
    };
    // The tighter of w / 1280 and h / 720 sets the scale: 800x600 gives min(0.625, 0.833) = 0.625,
    // so the height becomes 600 / 0.625 = 960 units. At 2560x1080 the height decides with 1.5; the
    // window is then 1706.67 units wide and the bounds are the middle 1440.
    const Case table[] = {
        {"16:9", 1280, 720, 1, 1, {0, 0, 1280, 720}, 1280},
        {"16:9 HiDPI", 2560, 1440, 1, 2, {0, 0, 1280, 720}, 1280},
        {"4:3 is taller, never narrower", 800, 600, 1, 0.625f, {0, 0, 1280, 960}, 1280},
        {"square", 1000, 1000, 1, 1000 / 1280.0f, {0, 0, 1280, 1280}, 1280},
        {"21:9 keeps a 2:1 middle",
         2560,
         1080,
         1,
         1.5f,
         {(2560 / 1.5f - 1440) / 2, 0, 1440, 720},
         2560 / 1.5f},
        {"the player's larger UI", 1280, 720, 2, 2, {0, 0, 640, 360}, 640},
        {"a scale beyond the range", 1280, 720, 9, 2, {0, 0, 640, 360}, 640},
    };
    for (const Case& c : table) {
        UiCanvas canvas = UiCanvas::forWindow(c.w, c.h, c.userScale);
        EXPECT_FLOAT_EQ(canvas.pixelsPerUnit, c.pixelsPerUnit) << c.what;
        EXPECT_FLOAT_EQ(canvas.bounds.x, c.bounds.x) << c.what;
        EXPECT_FLOAT_EQ(canvas.bounds.y, c.bounds.y) << c.what;
        EXPECT_FLOAT_EQ(canvas.bounds.w, c.bounds.w) << c.what;
        EXPECT_FLOAT_EQ(canvas.bounds.h, c.bounds.h) << c.what;
        EXPECT_FLOAT_EQ(canvas.window.w, c.windowWidth) << c.what;
        EXPECT_FLOAT_EQ(canvas.window.h * canvas.pixelsPerUnit, c.h) << c.what;
    }
    EXPECT_TRUE((UiRect{0, 0, 10, 10}.contains({0, 0})));
    // The right edge is outside, while the top-left corner above is inside.
    EXPECT_FALSE((UiRect{0, 0, 10, 10}.contains({10, 5})));
}

}  // namespace
}  // namespace mf
