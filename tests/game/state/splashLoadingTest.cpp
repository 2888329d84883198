#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "support/TestWorld.h"

namespace mf::test {
namespace {

TEST(Splash, TheScreenIsSetNeverToSleepBeforeAnySetUpRuns) {
    TestWorld world;
    world.engine().app().setTimeScale(0.0f);  // so the splash's set-up shows in the trace
    world.open("Splash");
    EXPECT_TRUE(world.traced("screen-sleep never"));
    EXPECT_FALSE(world.traced("timescale 1"));
    world.frame();
    const std::vector<std::string> trace = world.trace();
    auto sleep = std::find(trace.begin(), trace.end(), "screen-sleep never");
    auto scale = std::find(trace.begin(), trace.end(), "timescale 1");
    ASSERT_NE(scale, trace.end());
    EXPECT_LT(sleep, scale);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

TEST(Splash, TheMenuOpensNoEarlierThanThreeAndAHalfSeconds) {
    TestWorld world;
    world.open("Splash");
    world.advance(3.45);
    EXPECT_EQ(world.scene(), "Splash");
    world.advance(0.1);
    EXPECT_EQ(world.scene(), "MainMenu");
}

}  // namespace
}  // namespace mf::test
