#include <gtest/gtest.h>

#include <string>

#include "view/RecentlyDrawn.h"

namespace mf {
namespace {

// Counts the values alive, so a dropped entry is seen to free what it held.
struct Held {
    explicit Held(int& alive) : alive_(alive) { ++alive_; }
    ~Held() { --alive_; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    int& alive_;
};

TEST(RecentlyDrawn, WhatNoFrameAsksForGoesAfterItsFramesAndWhatIsAskedForStays) {
    int alive = 0;
    RecentlyDrawn<std::string, Held> kept(3);
    kept.startFrame();
    kept.use("croc") = std::make_unique<Held>(alive);
    kept.use("goat") = std::make_unique<Held>(alive);
    for (int frame = 0; frame < 3; ++frame) {  // the next level: only the crocodile is drawn
        kept.startFrame();
        ASSERT_NE(kept.use("croc"), nullptr) << "a value asked for every frame is kept";
    }
    EXPECT_EQ(kept.size(), 2u) << "three frames without the goat are still within its keep";
    EXPECT_EQ(alive, 2);
    kept.startFrame();
    EXPECT_EQ(kept.size(), 1u) << "the fourth frame without it lets it go";
    EXPECT_EQ(alive, 1) << "and what it held is freed";
    EXPECT_NE(kept.use("croc"), nullptr);
}

TEST(RecentlyDrawn, AValueDroppedAndAskedForAgainStartsEmpty) {
    int alive = 0;
    RecentlyDrawn<int, Held> kept(1);
    kept.startFrame();
    kept.use(7) = std::make_unique<Held>(alive);
    kept.startFrame();
    kept.startFrame();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(kept.use(7), nullptr) << "it is built again, not handed back freed";
    EXPECT_EQ(kept.size(), 1u);
}

TEST(RecentlyDrawn, ASlotAskedForButNeverFilledGoesLikeAnyOther) {
    RecentlyDrawn<int, int> kept(2);
    kept.startFrame();
    kept.use(1);  // the frame's upload budget was spent: nothing built
    for (int frame = 0; frame < 3; ++frame) kept.startFrame();
    EXPECT_EQ(kept.size(), 0u);
}

}  // namespace
}  // namespace mf
