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

// The launch's first objects keep the screen awake before the splash is even made; the
// splash's own set-up then runs the game at full speed.
TEST(Splash, TheScreenIsSetNeverToSleepBeforeAnySetUpRuns) {
    TestWorld world;
    EXPECT_TRUE(world.traced("screen-sleep never"));
    world.engine().app().setTimeScale(0.0f);  // so the splash's set-up shows in the trace
    world.open("Splash");
    std::vector<std::string> trace = world.trace();
    EXPECT_EQ(trace.back(), "scene Splash") << "nothing is set up before the first frame";
    world.frame();
    trace = world.trace();
    auto frozen = std::find(trace.begin(), trace.end(), "timescale 0");
    ASSERT_NE(frozen, trace.end());
    EXPECT_NE(std::find(frozen, trace.end(), "timescale 1"), trace.end());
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
