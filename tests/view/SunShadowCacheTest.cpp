#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "view/SunShadowCache.h"

namespace mf {
namespace {

// Every texel of `rect`, and where the wrapping map keeps it.
std::set<std::pair<int, int>> texelsOf(const TexelRect& rect) {
    std::set<std::pair<int, int>> texels;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x) texels.insert({x, y});
    return texels;
}

struct WrapCase {
    const char* name;
    TexelRect rect;
    size_t pieces;
};

class WrappedPieces : public testing::TestWithParam<WrapCase> {};

TEST_P(WrappedPieces, CoverTheRectOnceAndLandWhereItsTexelsWrapTo) {
    constexpr int kSize = 16;
    const WrapCase& c = GetParam();
    const auto pieces = wrappedPieces(c.rect, kSize);
    EXPECT_EQ(pieces.size(), c.pieces);
    std::set<std::pair<int, int>> covered, inMap;
    for (const WrappedPiece& p : pieces) {
        ASSERT_FALSE(p.grid.empty());
        EXPECT_GE(p.mapX, 0);
        EXPECT_GE(p.mapY, 0);
        EXPECT_LE(p.mapX + (p.grid.x1 - p.grid.x0), kSize) << "a piece never runs over the map's edge";
        EXPECT_LE(p.mapY + (p.grid.y1 - p.grid.y0), kSize);
        EXPECT_EQ(p.mapX, wrappedTexel(p.grid.x0, kSize));
        EXPECT_EQ(p.mapY, wrappedTexel(p.grid.y0, kSize));
        for (const auto& t : texelsOf(p.grid)) {
            EXPECT_TRUE(covered.insert(t).second) << "texel " << t.first << "," << t.second << " twice";
            inMap.insert({wrappedTexel(t.first, kSize), wrappedTexel(t.second, kSize)});
        }
    }
    EXPECT_EQ(covered, texelsOf(c.rect));
    EXPECT_EQ(inMap.size(), covered.size()) << "two texels of the rect share a place in the map";
}

INSTANTIATE_TEST_SUITE_P(
    Rects, WrappedPieces,
    testing::Values(WrapCase{"inside", {2, 3, 10, 12}, 1}, WrapCase{"acrossTheRightSeam", {12, 0, 20, 4}, 2},
                    WrapCase{"acrossTheTopSeam", {0, 14, 4, 18}, 2},
                    WrapCase{"acrossBothBelowZero", {-3, -5, 6, 2}, 4},
                    WrapCase{"theWholeMapOffGrid", {-21, 37, -5, 53}, 4}, WrapCase{"empty", {4, 4, 4, 9}, 0}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(SunFrame, EveryRectOfTheGridPutsAPointOnTheSameTexel) {
    // The live map and the still casters' map are drawn with different rects: a point must land
    // on the same texel of the grid in both, or the copy between them would shift the shadows.
    const SunFrame sun({0.45f, 0.6f, 0.62f}, 32.0f, 1024);
    const TexelRect box = sun.boxAround({12, 1, -40});
    EXPECT_EQ(box.x1 - box.x0, 1024);
    const TexelRect wide = box.grown(128);
    const float depth = sun.depthOf({12, 1, -40});
    for (Vec3 p : {Vec3{12, 1, -40}, Vec3{30, 4, -31}, Vec3{-3, 0, -52}}) {
        auto texelIn = [&](const TexelRect& r) {
            Vec3 c = sun.viewProj(r, depth).transformPoint(p);
            const auto f = [](int texel) { return static_cast<float>(texel); };
            return std::pair<float, float>{f(r.x0) + (c.x * 0.5f + 0.5f) * f(r.x1 - r.x0),
                                           f(r.y0) + (c.y * 0.5f + 0.5f) * f(r.y1 - r.y0)};
        };
        const auto a = texelIn(box), b = texelIn(wide);
        EXPECT_NEAR(a.first, b.first, 0.01f);
        EXPECT_NEAR(a.second, b.second, 0.01f);
        // And the ball around it covers that texel.
        const TexelRect foot = sun.footprint({p, 0.5f});
        EXPECT_TRUE(foot.x0 <= a.first && a.first < foot.x1 && foot.y0 <= a.second && a.second < foot.y1);
    }
}

// The decision of what the still casters' map holds, frame by frame.
class StillCasters : public testing::Test {
protected:
    static constexpr int kMargin = 8;
    uint64_t sun = 1;
    TexelRect live{0, 0, 32, 32};
    float depth = 0.0f;
    std::vector<ShadowCaster> casters{
        {101, {4, 4, 10, 10}, true},           // the ground
        {202, {20, 20, 24, 24}, false},        // a prey standing about, say
        {303, {12, 2, 16, 6}, false},          // the crocodile, a new key whenever it moves
        {404, {30, 30, 34, 34}, false, true},  // a rock
    };
    SunShadowCache cache;

    const SunShadowCache::Plan& step() { return cache.update(sun, live, depth, kMargin, casters); }
    // Frames until everything still has joined, the crocodile moving all along.
    void settle() {
        for (int i = 0; i < SunShadowCache::kSteadyFrames + 1; ++i) {
            casters[2].key += 1;
            step();
        }
    }
};

TEST_F(StillCasters, ANewMapStartsClearedAndTakesInTheGroundAndTheShapesOverTheNextFrames) {
    const auto& plan = step();
    EXPECT_TRUE(plan.whole);
    EXPECT_EQ(plan.area, live.grown(kMargin));
    ASSERT_EQ(plan.fresh.size(), 1u);
    EXPECT_EQ(plan.fresh[0], plan.area) << "cleared before the live map reads it";
    for (size_t i = 0; i < casters.size(); ++i)
        EXPECT_FALSE(cache.cached(i)) << i << ": all of it live at first";
    // Cheap enough to come in at once, after the view: the ground and the rock, not the others.
    EXPECT_EQ(plan.added, (std::vector<uint32_t>{0, 3}));
    EXPECT_TRUE(cache.kept(0) && cache.kept(3));
    EXPECT_FALSE(cache.kept(1) || cache.kept(2));
    EXPECT_FALSE(plan.filling);

    casters.push_back({505, {0, 20, 4, 24}, false, true});  // a shape that has only just come
    const auto& next = step();
    EXPECT_TRUE(next.fresh.empty());
    EXPECT_TRUE(next.later.empty());
    EXPECT_TRUE(next.added.empty());
    EXPECT_TRUE(cache.cached(0) && cache.cached(3));
    EXPECT_FALSE(cache.cached(4)) << "once it is full, a shape waits to be seen standing still";
}

// A map made anew over many casters, more than a frame may draw: what comes in when.
TEST_F(StillCasters, ItFillsAShareAFrameNearestFirstAndDrawsLiveWhatIsNotInYet) {
    casters.clear();
    constexpr int kCount = 10;
    const int64_t kCost = SunShadowCache::kFillCost / 3;  // three a frame
    for (int i = 0; i < kCount; ++i) {  // along a row from the live square's centre outwards
        const int x = 16 + 2 * i;
        casters.push_back(
            {static_cast<uint64_t>(900 - i), {x, 14, x + 2, 16}, false, true, static_cast<int>(kCost)});
    }
    casters.push_back({1, {-20, -20, -18, -18}, false, false});  // a model's part: never in
    std::vector<int> joinedAt(casters.size(), -1);
    for (int frame = 0; frame < 6; ++frame) {
        const auto& plan = step();
        EXPECT_EQ(plan.whole, frame == 0);
        EXPECT_EQ(plan.filling, frame < 3) << frame;
        EXPECT_TRUE(plan.later.empty()) << frame << ": nothing cleared while it fills";
        EXPECT_LE(plan.added.size(), 3u) << frame;
        for (uint32_t i : plan.added) {
            EXPECT_EQ(joinedAt[i], -1) << i << " came in twice";
            joinedAt[i] = frame;
        }
        for (size_t i = 0; i < casters.size(); ++i) {
            EXPECT_EQ(cache.cached(i), joinedAt[i] >= 0 && joinedAt[i] < frame)
                << "caster " << i << ", frame " << frame << ": live until the frame after it was drawn in";
        }
    }
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(joinedAt[static_cast<size_t>(i)], i / 3) << i << ": nearest first";
    EXPECT_EQ(joinedAt.back(), -1);

    // A caster dearer than a whole frame's share still comes in, alone.
    cache.forget();
    casters.assign(2, {7, {0, 0, 2, 2}, false, true, static_cast<int>(SunShadowCache::kFillCost * 2)});
    casters[1].key = 8;
    casters[1].footprint = {30, 30, 32, 32};
    EXPECT_EQ(step().added.size(), 1u);
    EXPECT_EQ(step().added.size(), 1u);
    EXPECT_FALSE(cache.plan().filling);
}

TEST_F(StillCasters, WhatStandsStillJoinsDrawingOnlyItsOwnTexelsAndWhatMovesStaysLive) {
    step();
    uint64_t before = 0;
    for (int frame = 2; frame < SunShadowCache::kSteadyFrames; ++frame) {
        casters[2].key += 1;
        const auto& plan = step();
        EXPECT_TRUE(plan.fresh.empty() && plan.later.empty()) << frame;
        before = plan.version;
    }
    casters[2].key += 1;
    const SunShadowCache::Plan joined = step();
    EXPECT_TRUE(joined.fresh.empty()) << "nothing for the live map to wait for";
    ASSERT_EQ(joined.later.size(), 1u);
    EXPECT_EQ(joined.later[0], casters[1].footprint);
    EXPECT_GT(joined.version, before);
    EXPECT_FALSE(cache.cached(1)) << "drawn live once more, as the map has it only later";
    EXPECT_TRUE(cache.kept(1));
    EXPECT_FALSE(cache.kept(2)) << "moved every frame";
    casters[2].key += 1;
    const SunShadowCache::Plan after = step();
    EXPECT_TRUE(cache.cached(1));
    EXPECT_TRUE(after.fresh.empty() && after.later.empty());
    EXPECT_EQ(after.version, joined.version) << "nothing changed in it, nothing drawn";
}

TEST_F(StillCasters, ACachedThingThatMovesOrGoesIsDrawnAgainOnlyWhereItWas) {
    settle();
    ASSERT_TRUE(cache.cached(1));
    casters[1].key = 909;  // the rock is pushed
    casters[1].footprint = {21, 20, 25, 24};
    const auto& moved = step();
    EXPECT_FALSE(moved.whole);
    ASSERT_EQ(moved.fresh.size(), 1u);
    EXPECT_EQ(moved.fresh[0], (TexelRect{20, 20, 24, 24}));
    EXPECT_FALSE(cache.cached(1)) << "live again until it stands still";
    EXPECT_TRUE(cache.cached(0));

    casters.erase(casters.begin() + 3);  // the rock goes
    const auto& gone = step();
    ASSERT_EQ(gone.fresh.size(), 1u);
    EXPECT_EQ(gone.fresh[0], (TexelRect{30, 30, 34, 34}));
}

TEST_F(StillCasters, ItFollowsTheLiveSquareInStepsOfHalfItsMarginDrawingOnlyTheNewStrips) {
    settle();
    const TexelRect area = live.grown(kMargin);
    constexpr int kStep = kMargin / 2;
    live = {kStep - 1, 1 - kStep, 32 + kStep - 1, 33 - kStep};  // less than a step off: it stays
    const SunShadowCache::Plan stays = step();
    EXPECT_TRUE(stays.fresh.empty() && stays.later.empty());
    EXPECT_EQ(stays.area, area);

    live = {kStep + 1, -kStep - 2, 32 + kStep + 1, 30 - kStep};  // a step right, one down
    const auto& plan = step();
    EXPECT_FALSE(plan.whole);
    EXPECT_EQ(plan.area, (TexelRect{area.x0 + kStep, area.y0 - kStep, area.x1 + kStep, area.y1 - kStep}));
    EXPECT_TRUE(plan.area.holds(live));
    EXPECT_TRUE(plan.fresh.empty()) << "the strips lie beside the live square: they can wait";
    std::set<std::pair<int, int>> fresh;
    for (const TexelRect& r : plan.later)
        for (const auto& t : texelsOf(r)) EXPECT_TRUE(fresh.insert(t).second);
    std::set<std::pair<int, int>> expected;
    for (const auto& t : texelsOf(plan.area)) {
        if (!(t.first >= area.x0 && t.first < area.x1 && t.second >= area.y0 && t.second < area.y1))
            expected.insert(t);
    }
    EXPECT_EQ(fresh, expected) << "only what it newly covers";
    EXPECT_TRUE(cache.cached(0)) << "still inside: kept";

    live = {20, 0, 52, 32};  // a jump of several steps, still overlapping: it catches up at once
    const auto& jump = step();
    EXPECT_FALSE(jump.whole);
    EXPECT_TRUE(jump.area.holds(live));
    EXPECT_FALSE(jump.fresh.empty()) << "strips it jumped into are drawn before the live map reads them";
    EXPECT_TRUE(jump.later.empty());
}

TEST_F(StillCasters, ItIsDrawnWholeAgainForANewSunAFarJumpOrADepthDrift) {
    settle();
    EXPECT_FALSE(step().whole);
    sun = 2;
    EXPECT_TRUE(step().whole) << "another sun";
    EXPECT_FALSE(step().whole);
    live = {500, 500, 532, 532};
    EXPECT_TRUE(step().whole) << "nothing of the old place is of use";
    depth = SunShadowCache::kDepthDrift + 1.0f;
    EXPECT_TRUE(step().whole) << "the depths the maps share no longer reach";
    EXPECT_FALSE(step().whole);
    cache.forget();
    EXPECT_TRUE(step().whole) << "a new map";
}

TEST_F(StillCasters, PartsOnTheSameTexelsAreDrawnOnceAndManyAsOne) {
    settle();
    casters[0].key = 111;  // the ground piece at another detail: it leaves and joins on the same texels
    const auto& detail = step();
    EXPECT_TRUE(detail.fresh.empty()) << "the old detail serves the live map one frame more";
    ASSERT_EQ(detail.later.size(), 1u);
    EXPECT_EQ(detail.later[0], casters[0].footprint);
    EXPECT_FALSE(cache.cached(0)) << "the new detail drawn live meanwhile";
    step();
    EXPECT_TRUE(cache.cached(0));

    // Far apart single texels along the diagonal: no two are worth one part, but too many are.
    auto diagonal = [this](size_t count, uint64_t firstKey, int shift) {
        for (size_t i = 0; i < count; ++i) {
            const int at = static_cast<int>(i) * 3 - 8;
            casters.push_back({firstKey + i, {at + shift, at, at + shift + 1, at + 1}, true});
        }
    };
    diagonal(SunShadowCache::kMostParts, 1000, 0);
    EXPECT_EQ(step().later.size(), SunShadowCache::kMostParts) << "each drawn on its own";
    diagonal(SunShadowCache::kMostParts + 1, 2000, 1);
    const auto& many = step();
    ASSERT_EQ(many.later.size(), 1u);
    const int last = static_cast<int>(SunShadowCache::kMostParts) * 3 - 8;
    EXPECT_EQ(many.later[0], (TexelRect{-7, -8, last + 2, last + 1}));
}

}  // namespace
}  // namespace mf
