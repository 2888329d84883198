/*
 * Runs one prey animal in a small generated level and checks how it flees, tires, wanders, keeps
 * to its range and gets round a wall. A Herd holds what a test wants changed; herdScene turns it
 * into scene JSON and openHerd stores the level and player before opening it. The tests then
 * advance time and read the deer's position and mode. The crocodile's distance decides the
 * behaviour: by default it stands 4 m away, inside the alert radius of 8, while tests of wandering
 * put it 200 m off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CaseName.h"
#include "TestWorld.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"
#include "platform/Ui.h"
#include "wildlife/Prey.h"

namespace mf {
namespace {

struct Herd {
    float pace = 1.0f;
    float crocZ = 0.0f;  // where the crocodile stands; the prey's home is at z = 4
    float range = 30.0f;
    bool swimmer = false;
    int seed = 5;
    float groundTop = 0.0f;
    bool wall = false;  // a wall across the way out, 3 m behind the prey
};

// The ground box is 1 high and centred half a metre under groundTop, so its upper face lies
// exactly there. The deer starts half a metre above that face. The level's Habitat carries the
// pace, and the deer's own numbers are walk 1, flee 3, stamina 2 and rest 3, which the timings in
// the tests rely on.
std::string herdScene(const Herd& h) {
    // The text ends in a comma because the deer follows it in the same list; without a wall
    // nothing at all is inserted.
    std::string wall = h.wall ? R"({"id": "Wall", "position": [0, 1, 7.5], "components": [
        {"type": "Collider", "shape": "box", "size": [6, 2, 1]}]},)"
                              : "";
    return R"({"scene": "Herd", "objects": [
      {"id": "Ground", "position": [0, )" +
           std::to_string(h.groundTop - 0.5f) + R"(, 0], "components": [
        {"type": "Collider", "shape": "box", "size": [300, 1, 300]}]},
      {"id": "Croc", "tag": "Player", "active": false},
      {"id": "Controls"},
      {"id": "Manager", "components": [{"type": "LevelManager", "levels": ["Level1"], "startPos": ["Start1"],
        "players": ["Croc"], "Controls": "Controls"}]},
      {"id": "Level1", "active": false, "components": [{"type": "Habitat", "pace": )" +
           std::to_string(h.pace) + R"(}], "children": [
        {"id": "Start1", "position": [0, 0, )" +
           std::to_string(h.crocZ) + R"(]},
        )" +
           wall + R"(
        {"id": "Deer", "position": [0, )" +
           std::to_string(h.groundTop + 0.5f) +
           R"(, 4], "components": [{"type": "Prey", "walkSpeed": 1, "fleeSpeed": 3,
          "alertRadius": 8, "range": )" +
           std::to_string(h.range) + R"(, "stamina": 2, "rest": 3, "seed": )" + std::to_string(h.seed) +
           R"(, "swimmer": )" + (h.swimmer ? "true" : "false") + R"(}]}
      ]}]})";
}

// The preferences must be written before the scene opens, as they choose Level1 and the crocodile
// Croc.
void openHerd(TestWorld& world, const Herd& h) {
    world.prefs().setInt("levelNumber", 1);
    world.prefs().setInt("CurrentPlayer", 0);
    world.openJson(herdScene(h));
}

// Leaves height out, so the deer's drop to the ground does not count as distance.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class FleeingPace : public testing::TestWithParam<float> {};

TEST_P(FleeingPace, RunsFromTheCrocodileAtItsKindsSpeedTimesTheLevelsPace) {
    TestWorld world;
    openHerd(world, {.pace = GetParam()});
    world.advance(1.0);
    auto& deer = world.component<Prey>("Deer");
    EXPECT_EQ(deer.mode(), Prey::Mode::Flee);
    float run = world.object("Deer").position().z - 4.0f;
    // Flee speed 3 times the pace, for one second: a pace of 1.25 gives 3.75 m, give or take 0.25.
    // The tolerance grows with the pace, so each case is equally strict.
    EXPECT_NEAR(run, 3.0f * GetParam(), 0.2f * GetParam());
    EXPECT_NEAR(world.object("Deer").position().x, 0.0f, 0.01f);  // straight away from the crocodile
}
INSTANTIATE_TEST_SUITE_P(Paces, FleeingPace, testing::Values(0.8f, 1.0f, 1.25f), numbered("Pace"));

TEST(Prey, RunsOutOfBreathAndStandsWhileItRests) {
    TestWorld world;
    openHerd(world, {});
    // Stamina lasts 2 seconds, so at 2.3 the rest has just begun. Two seconds later it is still
    // within its 3 seconds, and the position must be exactly the same.
    world.advance(2.3);
    EXPECT_EQ(world.component<Prey>("Deer").mode(), Prey::Mode::Rest);
    Vec3 winded = world.object("Deer").position();
    world.advance(2.0);
    EXPECT_EQ(world.component<Prey>("Deer").mode(), Prey::Mode::Rest);
    EXPECT_EQ(world.object("Deer").position(), winded);
}

class WanderRange : public testing::TestWithParam<float> {};

TEST_P(WanderRange, NeverLeavesTheCircleAboutItsHome) {
    TestWorld world;
    openHerd(world, {.crocZ = -200.0f, .range = GetParam()});
    Vec3 home{0.0f, 0.0f, 4.0f};
    bool walked = false;
    // Checking all 3600 frames catches even a short step over the edge, which a look at the final
    // position would miss.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        world.frame();
        Vec3 at = world.object("Deer").position();
        ASSERT_LE(flatDistance(at, home), GetParam() + 0.05f) << "frame " << frame;
        ASSERT_NE(world.component<Prey>("Deer").mode(), Prey::Mode::Flee);
        // A deer that never moved would pass the distance check as well, so the test also asks
        // that it once got more than half a metre from home.
        walked = walked || flatDistance(at, home) > 0.5f;
    }
    EXPECT_TRUE(walked);
}
INSTANTIATE_TEST_SUITE_P(Ranges, WanderRange, testing::Values(1.5f, 4.0f), numbered("Range"));

TEST(Prey, CorneredAtTheEdgeOfItsRangeItSlidesAlongIt) {
    TestWorld world;
    openHerd(world, {.range = 3.0f});
    // At 3 m per second the edge, 3 m from home, is reached after about one second. The rest of
    // the 1.8 seconds goes into sliding, and the deer is not yet out of breath at 2.
    world.advance(1.8);
    Vec3 at = world.object("Deer").position();
    EXPECT_LE(flatDistance(at, {0.0f, 0.0f, 4.0f}), 3.05f);
    EXPECT_GT(std::fabs(at.x), 0.5f);  // went round the edge, not through it
}

TEST(Prey, SeededMovesRepeatExactlyAndAnotherSeedWandersElsewhere) {
    // Each run has a world of its own, so only the seed can make a difference. The comparison is
    // exact, which means that the moves may depend on nothing but the seed and the frames.
    auto after = [](int seed) {
        TestWorld world;
        openHerd(world, {.crocZ = -200.0f, .range = 10.0f, .seed = seed});
        world.advance(20.0);
        return world.object("Deer").position();
    };
    Vec3 first = after(5);
    EXPECT_EQ(after(5), first);
    EXPECT_FALSE(after(6) == first);
}

struct Footing {
    bool swimmer;
    float expectedY;
};

class PreyFooting : public testing::TestWithParam<Footing> {};

TEST_P(PreyFooting, WalkersFollowTheGroundAndSwimmersKeepTheWaterLine) {
    TestWorld world;
    // With the ground's top at 2 the deer starts at 2.5. A walker comes down to 2.0, and a swimmer
    // keeps the 2.5 it was placed at.
    openHerd(world, {.crocZ = -200.0f, .range = 6.0f, .swimmer = GetParam().swimmer, .groundTop = 2.0f});
    world.advance(10.0);
    EXPECT_NEAR(world.object("Deer").position().y, GetParam().expectedY, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Footings, PreyFooting, testing::Values(Footing{false, 2.0f}, Footing{true, 2.5f}),
                         [](const auto& info) {
                             return std::string(info.param.swimmer ? "Swimmer" : "Walker");
                         });

TEST(Prey, SteersRoundAWallInsteadOfThroughIt) {
    TestWorld world;
    openHerd(world, {.wall = true});
    for (int frame = 0; frame < 120; ++frame) {
        world.frame();
        Vec3 at = world.object("Deer").position();
        // The wall covers x from -3 to 3 and z from 7 to 8. The check adds 0.2 m in front and
        // behind, so the deer may not press into its faces either.
        ASSERT_FALSE(std::fabs(at.x) < 3.0f && at.z > 6.8f && at.z < 8.2f)
            << "inside the wall at frame " << frame;
    }
    // The deer began 4 m from the crocodile at the origin, so it must have gained at least 2 m
    // despite the wall.
    EXPECT_GT(flatDistance(world.object("Deer").position(), {0.0f, 0.0f, 0.0f}), 6.0f);
}

}  // namespace
}  // namespace mf
