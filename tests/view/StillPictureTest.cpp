#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "view/StillPicture.h"

namespace mf {

void PrintTo(const GroundRect& r, std::ostream* out) {
    *out << "{" << r.x0 << ", " << r.z0 << ", " << r.x1 << ", " << r.z1 << "}";
}

namespace {

// Patches in no particular order, sorted to compare.
std::vector<GroundRect> sorted(std::vector<GroundRect> patches) {
    std::sort(patches.begin(), patches.end(), [](const GroundRect& a, const GroundRect& b) {
        return a.z0 != b.z0 ? a.z0 < b.z0 : a.x0 < b.x0;
    });
    return patches;
}

// What the minimap's picture of the still level shows and draws again, frame by frame.
class StillPictureTest : public testing::Test {
protected:
    uint64_t setting = 7;
    std::vector<StillPicture::Scenery> scenery{
        {11, {0, 0, 2, 2}},    // a rock
        {22, {10, 0, 12, 2}},  // a log
        {33, {0, 10, 2, 12}},  // a bush
    };
    StillPicture picture;

    const StillPicture::Plan& step() { return picture.update(setting, scenery); }
    // Drawn whole with all of it standing still: a frame sees it, and new ground the next
    // frame draws it whole, taking it in.
    void settle() {
        step();
        ++setting;
        ASSERT_TRUE(step().whole);
        for (const auto& s : scenery) ASSERT_TRUE(picture.shows(s.key)) << s.key;
    }
    void move(size_t which, uint64_t key, GroundRect to) { scenery[which] = {key, to}; }
};

TEST_F(StillPictureTest, AShownThingThatMovesOrGoesIsPaintedOutOnlyWhereItLay) {
    settle();
    move(1, 44, {11, 0, 13, 2});  // the log rolls
    const StillPicture::Plan moved = step();
    EXPECT_FALSE(moved.whole);
    ASSERT_EQ(moved.patches.size(), 1u);
    EXPECT_EQ(moved.patches[0], (GroundRect{10, 0, 12, 2}));
    EXPECT_FALSE(picture.shows(22)) << "painted out";
    EXPECT_FALSE(picture.shows(44)) << "drawn live where it is now";
    EXPECT_TRUE(picture.shows(11) && picture.shows(33)) << "the rest stays in the picture";

    const StillPicture::Plan after = step();
    EXPECT_FALSE(after.whole);
    EXPECT_TRUE(after.patches.empty()) << "nothing more to draw while the rest stands still";

    scenery.erase(scenery.begin());  // the rock goes
    const StillPicture::Plan gone = step();
    EXPECT_FALSE(gone.whole);
    ASSERT_EQ(gone.patches.size(), 1u);
    EXPECT_EQ(gone.patches[0], (GroundRect{0, 0, 2, 2}));
}

TEST_F(StillPictureTest, OverlappingPatchesAreOneAndManyDrawItWhole) {
    settle();
    scenery.push_back({55, {1, 1, 3, 3}});  // beside the rock, overlapping it
    scenery.push_back({66, {2.5f, 0, 4, 1}});
    settle();
    ASSERT_TRUE(picture.shows(55) && picture.shows(66));
    move(0, 111, {5, 5, 6, 6});
    move(3, 555, {5, 5, 6, 6});
    move(4, 666, {5, 5, 6, 6});
    move(2, 333, {5, 5, 6, 6});
    const StillPicture::Plan two = step();
    EXPECT_FALSE(two.whole);
    EXPECT_EQ(sorted(two.patches), (std::vector<GroundRect>{{0, 0, 4, 3}, {0, 10, 2, 12}}))
        << "the rock with its neighbours in a chain, and the bush apart";

    // More things going at once, far apart, than it is worth patching.
    settle();
    for (size_t i = 0; i <= StillPicture::kMostPatches; ++i) {
        const float at = 100.0f * static_cast<float>(i);
        scenery.push_back({1000 + i, {at, at, at + 1, at + 1}});
    }
    settle();
    scenery.resize(scenery.size() - StillPicture::kMostPatches - 1);
    const StillPicture::Plan many = step();
    EXPECT_TRUE(many.whole);
    EXPECT_TRUE(many.patches.empty());
    EXPECT_FALSE(picture.shows(1000));
    EXPECT_TRUE(picture.shows(scenery[0].key)) << "what stood still since the last frame is taken in";
}

TEST_F(StillPictureTest, ItIsDrawnWholeForNewGroundOrWaterALostPictureOrMuchDrawnLive) {
    EXPECT_TRUE(step().whole) << "the first frame";
    EXPECT_FALSE(picture.shows(11)) << "not yet seen standing still";
    EXPECT_FALSE(step().whole) << "three live things are not worth a whole draw";
    settle();
    ++setting;
    EXPECT_TRUE(step().whole) << "another ground or water";
    EXPECT_FALSE(step().whole);
    picture.forget();
    EXPECT_TRUE(step().whole) << "the picture was made anew";

    // Things that came later stay live; once more than a few are, a whole draw now and then
    // takes them in.
    for (size_t i = 0; i < StillPicture::kMostLive; ++i) scenery.push_back({2000 + i, {50, 50, 51, 51}});
    for (int i = 0; i < 3 * StillPicture::kRedrawFrames; ++i) EXPECT_FALSE(step().whole) << i;
    scenery.push_back({3000, {60, 60, 61, 61}});
    int frames = 0;
    while (!step().whole) ASSERT_LT(++frames, StillPicture::kRedrawFrames);
    EXPECT_TRUE(picture.shows(2000));
    EXPECT_FALSE(picture.shows(3000)) << "only just come: it waits to be seen standing still";
}

}  // namespace
}  // namespace mf
