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

TEST(UiLayout, CanvasIs720TallAndKeepsTheWindowShape) {
    struct Case {
        float w, h, userScale, pixelsPerUnit, canvasWidth;
    };
    for (Case c :
         {Case{1280, 720, 1, 1, 1280}, Case{1920, 1080, 1, 1.5f, 1280},
          Case{1000, 1000, 1, 1000 / 720.0f, 720}, Case{1280, 720, 2, 2, 640}, Case{1280, 720, 9, 2, 640}}) {
        UiCanvas canvas = UiCanvas::forWindow(c.w, c.h, c.userScale);
        EXPECT_FLOAT_EQ(canvas.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_FLOAT_EQ(canvas.bounds.w, c.canvasWidth);
        EXPECT_FLOAT_EQ(canvas.bounds.h * canvas.pixelsPerUnit, c.h);
    }
    EXPECT_TRUE((UiRect{0, 0, 10, 10}.contains({0, 0})));
    EXPECT_FALSE((UiRect{0, 0, 10, 10}.contains({10, 5})));
}

}  // namespace
}  // namespace mf
