/*
 * Checks the arithmetic that turns frame times in microseconds into fixed steps of 20000 with a
 * remainder, and the limits put on a frame's length beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/FixedStep.h"

namespace mf {
namespace {

struct StepCase {
    int64_t accumulatorUs;
    int64_t frameUs;
    FixedSteps expected;
};

TEST(FixedStep, WholeStepsOutOfWhatGathered) {
    // Two frames of 16667 gather 33334, which gives one step and leaves 33334 - 20000 = 13334.
    const StepCase table[] = {
        {0, 0, {0, 0}},       {0, 16667, {0, 16667}}, {16667, 16667, {1, 13334}},
        {0, 20000, {1, 0}},   {19999, 1, {1, 0}},     {5000, 55000, {3, 0}},
        {0, 200000, {10, 0}}, {-5, 10, {0, 10}},  // a negative accumulator counts as empty
    };
    for (const StepCase& c : table) {
        EXPECT_EQ(fixedSteps(c.accumulatorUs, c.frameUs), c.expected)
            << c.accumulatorUs << " + " << c.frameUs;
    }
}

TEST(FixedStep, LongFramesAreClampedAndBackwardsFramesAreEmpty) {
    const std::pair<int64_t, int64_t> table[] = {
        {0, 0}, {16667, 16667}, {200000, 200000}, {200001, 200000}, {5000000, 200000}, {-1, 0},
    };
    for (const auto& [frame, clamped] : table) EXPECT_EQ(clampFrame(frame), clamped) << frame;
    // Three seconds are cut to 200000 first, so they give 10 steps instead of 150.
    EXPECT_EQ(fixedSteps(0, clampFrame(3000000)).steps, 10);
}

}  // namespace
}  // namespace mf
