#include <gtest/gtest.h>

#include <cmath>

#include "CaseName.h"
#include "engine/anim/Damping.h"

namespace mf {
namespace {

struct DampCase {
    float dampTime;
    float dt;
};

class DampingTest : public ::testing::TestWithParam<DampCase> {};

// A critically damped spring from rest: x(t) = target + (x0 - target)(1 + wt)e^(-wt),
// w = 2 / dampTime. Stepping it must follow that curve, never pass the target and settle.
TEST_P(DampingTest, FollowsACriticallyDampedSpring) {
    const DampCase c = GetParam();
    float value = 0.0f;
    float speed = 0.0f;
    float omega = 2.0f / c.dampTime;
    float previous = value;
    int steps = static_cast<int>(std::lround(1.0f / c.dt));
    for (int n = 1; n <= steps; ++n) {
        value = dampToward(value, 1.0f, speed, c.dampTime, c.dt);
        float t = static_cast<float>(n) * c.dt;
        float exact = 1.0f - (1.0f + omega * t) * std::exp(-omega * t);
        EXPECT_NEAR(value, exact, 0.01f) << "t=" << t;
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 1.0f);
        previous = value;
    }
    EXPECT_GT(value, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Steps, DampingTest,
                         ::testing::Values(DampCase{0.1f, 0.02f}, DampCase{0.1f, 0.005f},
                                           DampCase{0.3f, 0.02f}, DampCase{0.25f, 1.0f / 60.0f}),
                         [](const auto& info) {
                             return "Damp" + numberName(info.param.dampTime) + "Step" +
                                    numberName(info.param.dt);
                         });

TEST(DampingEdgeTest, ZeroStepKeepsTheValueAndZeroDampingLands) {
    float speed = 0.3f;
    EXPECT_EQ(dampToward(0.4f, 1.0f, speed, 0.1f, 0.0f), 0.4f);
    EXPECT_EQ(speed, 0.3f);
    EXPECT_EQ(dampToward(0.4f, -1.0f, speed, 0.0f, 0.02f), -1.0f);
    EXPECT_EQ(speed, 0.0f);
    // Moving down toward a lower target, it never goes below it even with a long step.
    float value = 1.0f;
    for (int n = 0; n < 20; ++n) {
        value = dampToward(value, -0.5f, speed, 0.1f, 0.5f);
        EXPECT_GE(value, -0.5f);
    }
    EXPECT_NEAR(value, -0.5f, 1e-4);
}

}  // namespace
}  // namespace mf
