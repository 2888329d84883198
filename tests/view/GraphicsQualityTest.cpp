#include <gtest/gtest.h>

#include "view/GraphicsQuality.h"

namespace mf {
namespace {

TEST(GraphicsQuality, NamesReadBackAndOtherTextIsRefused) {
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        EXPECT_EQ(parseQuality(qualityName(q)), q);
    }
    for (const char* text : {"auto", "", "High", "ultra", "low "}) EXPECT_FALSE(parseQuality(text)) << text;
}

TEST(GraphicsQuality, EachStepUpSpendsMore) {
    LookSettings low = looksFor(GraphicsQuality::Low), medium = looksFor(GraphicsQuality::Medium),
                 high = looksFor(GraphicsQuality::High);
    EXPECT_EQ(low.shadowMapSize, 0);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_LT(medium.msaaSamples, high.msaaSamples);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(medium.shadowTaps, high.shadowTaps);
    EXPECT_FALSE(low.detail);
    EXPECT_TRUE(medium.detail && high.detail);
    EXPECT_LT(low.viewScale, medium.viewScale) << "low draws fewer pixels";
    EXPECT_EQ(high.viewScale, 1.0f);
}

// Feeds `count` frames of `ms` each; how many of them changed the quality.
int feed(AutoQuality& chooser, int count, double ms) {
    int changes = 0;
    for (int i = 0; i < count; ++i) changes += chooser.addFrame(ms) ? 1 : 0;
    return changes;
}

// A full measure at the target rate: the warm-up after a change, then a second of frames.
constexpr int kMeasure = AutoQuality::kWarmupFrames + AutoQuality::kMeasuredFrames;

TEST(AutoQuality, AFastMachineStepsUpToHighAndKeepsItWhileItFits) {
    AutoQuality chooser;
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium) << "no high targets before a verdict";
    feed(chooser, AutoQuality::kWarmupFrames, 500.0);  // loading hitches do not count
    EXPECT_EQ(feed(chooser, AutoQuality::kMeasuredFrames, 5.0), 1);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::High);
    EXPECT_EQ(feed(chooser, 20 * kMeasure, 9.0), 0);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::High);
    EXPECT_EQ(chooser.looks().viewScale, 1.0f);
}

// A light menu measured high as fitting; a heavy level later does not: the choice gives way a
// step a second and never climbs back, however fast the next scene is.
TEST(AutoQuality, AHeavierSceneLaterStepsDownAndNeverBackUp) {
    AutoQuality chooser;
    feed(chooser, kMeasure, 5.0);
    ASSERT_EQ(chooser.quality(), GraphicsQuality::High);
    feed(chooser, kMeasure, 9.0);
    ASSERT_EQ(chooser.quality(), GraphicsQuality::High);
    EXPECT_EQ(feed(chooser, kMeasure, 20.0), 1);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
    EXPECT_EQ(feed(chooser, kMeasure, 20.0), 1);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Low);
    EXPECT_EQ(feed(chooser, 20 * kMeasure, 3.0), 0) << "no second try of a dearer look";
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Low);
    EXPECT_EQ(chooser.looks().viewScale, looksFor(GraphicsQuality::Low).viewScale);
}

TEST(AutoQuality, HighOverTheBudgetGoesBackToMediumAndMediumStaysWhileItFits) {
    AutoQuality chooser;
    feed(chooser, kMeasure, 5.0);
    ASSERT_EQ(chooser.quality(), GraphicsQuality::High);
    EXPECT_EQ(feed(chooser, kMeasure, 20.0), 1);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
    EXPECT_EQ(feed(chooser, 20 * kMeasure, 12.0), 0);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
    EXPECT_EQ(feed(chooser, 20 * kMeasure, 3.0), 0) << "no second try of high";
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
}

// At 40 ms a frame, the fewest frames for a verdict already make a glance: frames that far
// over the budget step down within a third of a second.
constexpr int kSlowMeasure = AutoQuality::kWarmupFrames + AutoQuality::kFewestFrames;

// How many frames of `ms` each, after the warm-up, until the quality changes; -1 for none in 500.
int framesToAVerdict(AutoQuality& chooser, double ms) {
    feed(chooser, AutoQuality::kWarmupFrames, ms);
    for (int i = 1; i <= 500; ++i) {
        if (chooser.addFrame(ms)) return i;
    }
    return -1;
}

// A level opened from a menu that chose high: far over the budget it gives way within a
// quarter second, a little over it only after a second's typical frame says so.
TEST(AutoQuality, HowFarOverTheBudgetSetsHowSoonHighGivesWay) {
    struct Case {
        double ms;
        int frames;
    };
    for (const Case& c :
         {Case{25.0, 10}, Case{60.0, AutoQuality::kFewestFrames}, Case{17.0, 59}, Case{15.0, 60}}) {
        AutoQuality chooser;
        feed(chooser, kMeasure, 5.0);
        ASSERT_EQ(chooser.quality(), GraphicsQuality::High);
        EXPECT_EQ(framesToAVerdict(chooser, c.ms), c.frames) << c.ms << " ms frames";
        EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium) << c.ms << " ms frames";
    }
}

TEST(AutoQuality, FramesFarOverTheBudgetGoStraightToLow) {
    AutoQuality chooser;
    EXPECT_EQ(feed(chooser, kSlowMeasure - 1, 40.0), 0);
    EXPECT_EQ(feed(chooser, 1, 40.0), 1);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Low) << "medium would not fit either";
    EXPECT_EQ(chooser.looks().viewScale, looksFor(GraphicsQuality::Low).viewScale);
}

TEST(AutoQuality, StillOverAtLowTheViewTakesFewerPixelsDownToAFloor) {
    AutoQuality chooser;
    feed(chooser, kSlowMeasure, 40.0);
    ASSERT_EQ(chooser.quality(), GraphicsQuality::Low);
    float scale = chooser.looks().viewScale;
    while (!chooser.atFloor()) {
        EXPECT_EQ(feed(chooser, kSlowMeasure, 40.0), 1);
        EXPECT_LT(chooser.looks().viewScale, scale) << "each step draws fewer pixels";
        scale = chooser.looks().viewScale;
        EXPECT_EQ(chooser.quality(), GraphicsQuality::Low) << "the quality itself stays low";
        ASSERT_GE(scale, AutoQuality::kLeastViewScale);
    }
    EXPECT_EQ(scale, AutoQuality::kLeastViewScale);
    EXPECT_EQ(feed(chooser, 500, 90.0), 0) << "nothing cheaper is left";
    EXPECT_EQ(feed(chooser, 500, 3.0), 0) << "and nothing dearer comes back";
}

TEST(AutoQuality, LowWithinTheBudgetKeepsItsScale) {
    AutoQuality chooser;
    feed(chooser, kSlowMeasure, 40.0);
    ASSERT_EQ(chooser.quality(), GraphicsQuality::Low);
    EXPECT_EQ(feed(chooser, 20 * kMeasure, 12.0), 0);
    EXPECT_EQ(chooser.looks().viewScale, looksFor(GraphicsQuality::Low).viewScale);
}

TEST(AutoQuality, MediumWithinTheBudgetButWithoutRoomForHighStays) {
    AutoQuality chooser;
    EXPECT_EQ(feed(chooser, kMeasure, 12.0), 0);
    EXPECT_EQ(feed(chooser, 20 * kMeasure, 3.0), 0) << "only the first verdict may step up";
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
}

TEST(AutoQuality, AFewVerySlowFramesAreNotYetAVerdict) {
    AutoQuality chooser;
    feed(chooser, AutoQuality::kWarmupFrames, 10.0);
    EXPECT_EQ(feed(chooser, AutoQuality::kFewestFrames - 1, 400.0), 0);
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
    EXPECT_EQ(feed(chooser, 1, 400.0), 1);
}

TEST(AutoQuality, TheTypicalFrameDecidesNotTheWorst) {
    AutoQuality chooser;
    feed(chooser, AutoQuality::kWarmupFrames, 10.0);
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < AutoQuality::kMeasuredFrames; ++i) chooser.addFrame(i % 4 == 0 ? 60.0 : 10.0);
    }
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
}

// The renderer builds the next step's programs beforehand: a step down waits until they are
// ready, so it never builds them in the frame it takes.
TEST(AutoQuality, AStepDownWaitsForTheNextLooksToBeReadyAndSaysWhatTheyAre) {
    AutoQuality chooser;
    feed(chooser, kMeasure, 5.0);
    ASSERT_EQ(chooser.quality(), GraphicsQuality::High);
    ASSERT_TRUE(chooser.nextLooks());
    EXPECT_EQ(chooser.nextLooks()->shadowMapSize, looksFor(GraphicsQuality::Medium).shadowMapSize);
    feed(chooser, AutoQuality::kWarmupFrames, 25.0);
    int frames = 0;
    while (!chooser.stepWaiting() && frames < 500) {
        EXPECT_FALSE(chooser.addFrame(25.0, false));
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "the verdict comes when it would have";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(chooser.addFrame(25.0, false)) << "not ready: it waits";
    EXPECT_EQ(chooser.quality(), GraphicsQuality::High);
    EXPECT_TRUE(chooser.addFrame(25.0, true)) << "the first frame it is ready";
    EXPECT_EQ(chooser.quality(), GraphicsQuality::Medium);
    EXPECT_FALSE(chooser.stepWaiting());
    EXPECT_FALSE(chooser.settled());
    ASSERT_TRUE(chooser.nextLooks());
    EXPECT_EQ(chooser.nextLooks()->shadowMapSize, 0) << "next: low";

    // A verdict that keeps the looks settles them until a frame films nothing again.
    EXPECT_EQ(feed(chooser, kMeasure, 12.0), 0);
    EXPECT_TRUE(chooser.settled());
    chooser.hidden();
    EXPECT_FALSE(chooser.settled()) << "a new scene may be dearer";

    // Below low, each step is the view at fewer pixels, down to the floor, where nothing is next.
    AutoQuality slow;
    feed(slow, kSlowMeasure, 40.0);
    ASSERT_EQ(slow.quality(), GraphicsQuality::Low);
    while (!slow.atFloor()) {
        const std::optional<LookSettings> next = slow.nextLooks();
        ASSERT_TRUE(next);
        feed(slow, kSlowMeasure, 40.0);
        EXPECT_EQ(slow.looks().viewScale, next->viewScale);
    }
    EXPECT_FALSE(slow.nextLooks());
}

}  // namespace
}  // namespace mf
