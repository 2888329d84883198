#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay/PathGrid.h"
#include "app/autoplay/Steering.h"

namespace mf {
namespace {

struct StickCase {
    const char* name;
    Vec3 direction;
    Vec3 cameraForward;
    Vec3 cameraRight;
    Stick expected;
};

class StickToward : public testing::TestWithParam<StickCase> {};

// The crocodile's input turns the stick back with the camera's axes: the stick must undo that.
TEST_P(StickToward, PointsTheStickSoTheCameraRelativeMoveIsTheDirection) {
    const StickCase& c = GetParam();
    Stick stick = stickToward(c.direction, c.cameraForward, c.cameraRight);
    EXPECT_NEAR(stick.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(stick.y, c.expected.y, 1e-4f);
    EXPECT_LE(std::fabs(stick.x), 1.0f);
    EXPECT_LE(std::fabs(stick.y), 1.0f);
}
INSTANTIATE_TEST_SUITE_P(
    Cameras, StickToward,
    testing::Values(StickCase{"AheadOfAWorldCamera", {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1}},
                    StickCase{"RightOfAWorldCamera", {3, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0}},
                    StickCase{"CameraLookingEast", {1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1}},
                    StickCase{"CameraTiltedDown", {0, 0, 1}, {0, -0.6f, 0.8f}, {1, 0, 0}, {0, 1}},
                    StickCase{"BehindTheCamera", {0, 2, -1}, {0, 0, 1}, {1, 0, 0}, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FreeDirection, KeepsTheWantedWayWhenFreeAndTurnsTheRememberedSideFirst) {
    float side = 1.0f;
    auto nothing = [](Vec3) { return false; };
    Vec3 straight = freeDirection({0, 0, 2}, nothing, side);
    EXPECT_NEAR(straight.z, 1.0f, 1e-5f);

    // Only directions with x < 0 (a wall to the right front) are free.
    auto wallRight = [](Vec3 d) { return d.x >= -0.1f; };
    Vec3 left = freeDirection({0, 0, 1}, wallRight, side);
    EXPECT_LT(left.x, -0.1f);
    EXPECT_EQ(side, -1.0f);  // turning left worked: left comes first next time
    Vec3 again = freeDirection({0, 0, 1}, wallRight, side);
    EXPECT_EQ(side, -1.0f);
    EXPECT_NEAR(again.x, left.x, 1e-5f);

    auto everywhere = [](Vec3) { return true; };
    EXPECT_EQ(freeDirection({0, 0, 1}, everywhere, side), Vec3{});
}

// A 10 m square map with a wall across its middle (x = 0) open only near its north end.
bool openExceptWall(float x, float z) {
    return !(std::fabs(x) < 0.6f && z < 3.0f);
}

TEST(PathGridRoute, GoesRoundAWallThroughItsGapWithoutCuttingThroughIt) {
    PathGrid map({0, 0, 0}, 5.0f, 0.5f, openExceptWall);
    EXPECT_FALSE(map.survey(150));  // 400 cells: not all at once
    EXPECT_TRUE(map.survey(1000));
    std::vector<Vec3> route = map.route({-3, 0, -3}, {3, 0, -3});
    ASSERT_FALSE(route.empty());
    EXPECT_NEAR(route.front().x, -3.0f, 0.5f);
    EXPECT_NEAR(route.back().x, 3.0f, 0.5f);
    float northmost = -10.0f;
    for (const Vec3& at : route) {
        EXPECT_TRUE(map.open(at)) << at.x << ", " << at.z;
        northmost = std::max(northmost, at.z);
    }
    EXPECT_GE(northmost, 3.0f);  // it had to go through the gap
}

TEST(PathGridRoute, AClosedGoalIsApproachedAndASealedOneHasNoRoute) {
    PathGrid walled({0, 0, 0}, 5.0f, 0.5f, [](float x, float z) { return std::hypot(x - 2, z - 2) > 1.0f; });
    walled.survey(400);
    std::vector<Vec3> toRock = walled.route({-3, 0, -3}, {2, 0, 2});
    ASSERT_FALSE(toRock.empty());
    EXPECT_LT(std::hypot(toRock.back().x - 2, toRock.back().z - 2), 1.8f);

    // Two halves with nothing between: no way over.
    PathGrid split({0, 0, 0}, 5.0f, 0.5f, [](float x, float) { return std::fabs(x) > 0.6f; });
    split.survey(400);
    EXPECT_TRUE(split.route({-3, 0, 0}, {3, 0, 0}).empty());
    EXPECT_FALSE(split.route({-3, 0, 0}, {-3, 0, 4}).empty());
}

// One map answers route after route, as the bot asks it a few times a second: each answer is
// the one a map asked for the first time gives, whatever was asked before.
TEST(PathGridRoute, EachRouteIsTheOneAFreshMapGives) {
    auto surveyed = [] {
        PathGrid map({0, 0, 0}, 5.0f, 0.5f, openExceptWall);
        map.survey(400);
        return map;
    };
    const std::pair<Vec3, Vec3> asks[] = {
        {{-3, 0, -3}, {3, 0, -3}}, {{3, 0, -3}, {-3, 0, -3}}, {{-3, 0, 0}, {-3, 0, 4}},
        {{-4, 0, -4}, {4, 0, 4}},  {{0, 0, -4}, {0, 0, 4}},   {{-3, 0, -3}, {3, 0, -3}},
    };
    PathGrid asked = surveyed();
    for (const auto& [from, to] : asks) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.z << " to " << to.x << "," << to.z);
        std::vector<Vec3> fresh = surveyed().route(from, to);
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(asked.route(from, to), fresh);
    }
}

}  // namespace
}  // namespace mf
