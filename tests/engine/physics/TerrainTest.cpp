/*
 * Checks the height grid by itself first, then the terrain built from it inside a physics scene.
 * The grid tests build TerrainGrid straight from a recipe and look at its samples, its
 * interpolated heights, its flat spots and the recipes it turns down. The scene tests load JSON
 * through the fixture and set two answers to the same question against each other: rays against
 * heightAt, and the quicker ball and body queries against a sweep. They cover many places in loops
 * and count the outcomes, so that a test cannot pass by meeting only one kind of case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainGrid.h"
#include "platform/Errors.h"

namespace mf::testing {
namespace {

TerrainRecipe hilly(int32_t seed) {
    TerrainRecipe recipe;
    // With 33 samples a side there are 32 cells each way, so samples lie 1.5 apart along x and 1
    // apart along z.
    recipe.size = {48, 6, 32};
    recipe.resolution = 33;
    recipe.seed = seed;
    recipe.hills = 5;
    recipe.lakes = 2;
    recipe.roughness = 0.1f;
    return recipe;
}

TEST(TerrainGridTest, SameRecipeSameGridAndTheSeedChangesIt) {
    TerrainGrid a(hilly(7));
    TerrainGrid b(hilly(7));
    TerrainGrid c(hilly(8));
    // Whole sample arrays are compared with exact equality, so equal recipes must give equal
    // floats and not just close ones.
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
    EXPECT_EQ(a.samples().size(), 33u * 33u);
    EXPECT_LE(a.highest(), 6.0f);
    EXPECT_GE(a.lowest(), -2.0f);
    EXPECT_GT(a.highest() - a.lowest(), 1.0f);  // hills and lakes, not a plain
}

TEST(TerrainGridTest, HeightsMatchTheSamplesAndTheCellTriangles) {
    TerrainGrid grid(hilly(3));
    float sx = grid.spacingX();
    float sz = grid.spacingZ();
    // The grid is centred on its origin, so sample 0 lies at minus half the size: x(4) = -24 + 4 *
    // 1.5 = -18 and z(9) = -16 + 9 = -7.
    auto x = [&](int i) { return -24.0f + static_cast<float>(i) * sx; };
    auto z = [&](int j) { return -16.0f + static_cast<float>(j) * sz; };
    EXPECT_FLOAT_EQ(grid.heightAt(x(4), z(9)), grid.sample(4, 9));
    // On the cut from (i+1, j) to (i, j+1) both triangles agree: the mean of its ends.
    EXPECT_NEAR(grid.heightAt(x(4) + 0.5f * sx, z(9) + 0.5f * sz),
                0.5f * (grid.sample(5, 9) + grid.sample(4, 10)), 1e-4);
    // Off the grid: the nearest edge.
    EXPECT_FLOAT_EQ(grid.heightAt(-100, -100), grid.sample(0, 0));
    EXPECT_FLOAT_EQ(grid.heightAt(100, 100), grid.sample(32, 32));
    // Unlike heightAt, which clamps to the edge, sample throws outside 0 to 32; 33 and -1 are the
    // first indices past either end.
    EXPECT_THROW(grid.sample(33, 0), IndexOutOfRange);
    EXPECT_THROW(grid.sample(0, -1), IndexOutOfRange);
}

TEST(TerrainGridTest, FlatSpotsAreLevelAtTheBase) {
    TerrainRecipe recipe = hilly(11);
    // Many hills make it likely that the spots would not be level by chance.
    recipe.hills = 30;
    recipe.flatSpots = {{5, 0, -3}, {-12, 0, 8}};
    recipe.flatRadius = 3;
    TerrainGrid grid(recipe);
    for (const Vec3& spot : recipe.flatSpots) {
        // Two units out, the samples that weigh in are still no more than the radius of 3 away: x
        // = -14 lies between samples at -15 and -13.5, beside the spot at -12.
        for (float dx : {-2.0f, 0.0f, 2.0f}) {
            EXPECT_FLOAT_EQ(grid.heightAt(spot.x + dx, spot.z), 0.0f) << spot.x + dx << " " << spot.z;
        }
    }
}

// Beyond twice its radius a flat spot leaves every sample exactly as the ground without it
// has it, whatever the radius; within that, it lowers every rise.
TEST(TerrainGridTest, FlatSpotsReachTwiceTheirRadiusAndNoFurther) {
    TerrainRecipe bare = hilly(5);
    bare.hills = 30;
    TerrainGrid without(bare);
    // The smallest radius is finer than the grid, whose samples are 1.5 by 1 apart, and its reach
    // of 0.74 takes in only samples right beside a spot.
    for (float radius : {0.37f, 3.0f, 7.3f}) {
        TerrainRecipe recipe = bare;
        recipe.flatRadius = radius;
        // One spot lies inside, one by a corner, and one 16 units past the edge at x = 24, where
        // even the widest reach of 14.6 does not touch the grid.
        recipe.flatSpots = {{5.1f, 0, -3.3f}, {-23.9f, 0, 15.7f}, {40.0f, 0, 0.2f}};
        TerrainGrid grid(recipe);
        int within = 0;
        for (int32_t j = 0; j < grid.resolution(); ++j) {
            for (int32_t i = 0; i < grid.resolution(); ++i) {
                // Positions are worked out afresh in double, so the distance owes nothing to the
                // grid's own rounding.
                double x = -0.5 * grid.size().x + i * double(grid.spacingX());
                double z = -0.5 * grid.size().z + j * double(grid.spacingZ());
                double nearest = 1e9;
                for (const Vec3& spot : recipe.flatSpots)
                    nearest = std::min(nearest, std::hypot(x - spot.x, z - spot.z));
                float now = grid.sample(i, j);
                float before = without.sample(i, j);
                // Samples within 0.01 of the boundary are left out, as rounding could put them on
                // either side.
                if (nearest >= 2.0 * radius + 0.01) {
                    ASSERT_EQ(now, before) << radius << ": " << i << " " << j;
                } else if (nearest < 2.0 * radius - 0.01 && before != 0.0f) {
                    // Absolute values let this hold for lake beds below zero as well as for hills.
                    // A sample already at zero cannot get any lower, hence the test for zero
                    // above.
                    ASSERT_LT(std::abs(now), std::abs(before)) << radius << ": " << i << " " << j;
                    ++within;
                }
            }
        }
        EXPECT_GT(within, 0) << radius;
    }
}

TEST(TerrainGridTest, RefusesRecipesItCannotBuild) {
    struct Case {
        const char* name;
        void (*spoil)(TerrainRecipe&);
    } cases[] = {
        {"one sample", [](TerrainRecipe& r) { r.resolution = 1; }},
        {"no width", [](TerrainRecipe& r) { r.size.x = 0; }},
        {"negative hills", [](TerrainRecipe& r) { r.hills = -1; }},
        {"too fine", [](TerrainRecipe& r) { r.resolution = 5000; }},
    };
    for (const auto& c : cases) {
        TerrainRecipe recipe = hilly(1);
        // Each case spoils one field of a recipe that is otherwise the usual one, so the throw can
        // be put down to that field.
        c.spoil(recipe);
        // The braces matter: TerrainGrid(recipe) as a statement would declare a new variable
        // called recipe instead of building a grid from this one.
        EXPECT_THROW(TerrainGrid{recipe}, GameError) << c.name;
    }
}

using TerrainTest = PhysicsFixture;

TEST_F(TerrainTest, RaysLandWhereHeightAtSays) {
    load(R"({ "id": "Ground", "position": [10, 2, -5],
               "components": [ { "type": "Terrain", "size": [48, 6, 32], "resolution": 33, "seed": 5,
                                 "hills": 6, "lakes": 1, "roughness": 0.1 } ] })");
    step();
    Terrain& terrain = component<Terrain>("Ground");
    int compared = 0;
    // The ground is centred on x = 10, z = -5 and so spans -14 to 34 and -21 to 11; the rays stay
    // one unit inside that.
    for (float x = -13.0f; x <= 33.0f; x += 2.3f) {
        for (float z = -20.0f; z <= 10.0f; z += 1.7f) {
            CastHit hit = physics().raycast({x, 50, z}, {0, -1, 0}, 100);
            ASSERT_TRUE(hit.hit) << x << " " << z;
            EXPECT_EQ(hit.object.id(), "Ground");
            // heightAt takes world positions and gives a world height, with the object's own
            // offset of 2 in y included, so it compares directly with the hit point.
            EXPECT_NEAR(hit.point.y, terrain.heightAt(x, z), 2e-3) << x << " " << z;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
    // Past the edge there is no ground.
    EXPECT_FALSE(physics().raycast({40, 50, -5}, {0, -1, 0}, 100).hit);
}

TEST_F(TerrainTest, FlatAreasFollowTheirMarkers) {
    load(R"({ "id": "Ground", "position": [0, 0, 0],
               "components": [ { "type": "Terrain", "size": [64, 8, 64], "resolution": 65, "seed": 2,
                                 "hills": 40, "flatRadius": 3, "flatAreas": ["Start", "Den"] } ] },
            { "id": "Start", "position": [-20, 0, 14] }, { "id": "Den", "position": [17, 0, -9] })");
    Terrain& terrain = component<Terrain>("Ground");
    EXPECT_FLOAT_EQ(terrain.heightAt(-20, 14), 0.0f);
    // One unit beside the marker at x = 17, to show that an area is level and not just its centre.
    EXPECT_FLOAT_EQ(terrain.heightAt(18, -9), 0.0f);
    // Some ground must rise above 1, or the level areas would prove nothing.
    float highest = 0.0f;
    for (float v : terrain.grid().samples()) highest = std::max(highest, v);
    EXPECT_GT(highest, 1.0f);
}

// Steep ground with a rock and a crate on it.
const char* kSteepGround = R"({ "id": "Ground", "position": [3, -1, 2],
               "components": [ { "type": "Terrain", "size": [40, 9, 40], "resolution": 41, "seed": 11,
                                 "hills": 14, "lakes": 1, "roughness": 0.3 } ] },
            { "id": "Rock", "position": [6, 3, 4], "components": [ { "type": "Collider", "shape": "box",
                                                                      "size": [3, 1, 3] } ] },
            { "id": "Crate", "position": [-4, 1, -6], "components": [ { "type": "Collider", "shape": "sphere",
                                                                         "radius": 1 } ] })";

// A ball rising over steep ground, past a rock and a crate, gets the sweep's own answer
// wherever it starts: beside the slopes, just above and below the surface, under the rock.
TEST_F(TerrainTest, RisingBallsMeetWhatTheSweepMeets) {
    load(kSteepGround);
    step();
    Terrain& terrain = component<Terrain>("Ground");
    int hits = 0;
    int misses = 0;
    // The ground spans x from -17 to 23 and z from -18 to 22, so each ball starts at least one
    // unit inside its edges.
    for (float x = -16.0f; x <= 22.0f; x += 0.93f) {
        for (float z = -17.0f; z <= 21.0f; z += 1.31f) {
            for (float lift : {-0.2f, 0.0f, 0.012f, 0.05f, 0.25f, 0.8f}) {
                for (float radius : {0.12f, 0.45f}) {
                    // Lift is the gap between the ball's lowest point and the ground straight
                    // below: radius 0.45 and lift 0.25 put the centre 0.7 up. At -0.2 the ball
                    // starts partly in the ground.
                    Vec3 origin{x, terrain.heightAt(x, z) + lift + radius, z};
                    CastHit quick = physics().sphereCast(origin, radius, {0, 1, 0}, 1.5f);
                    CastHit swept = physics().sweep(origin, radius, {0, 1, 0}, 1.5f);
                    ASSERT_EQ(quick.hit, swept.hit) << x << " " << lift << " " << z << " r " << radius;
                    if (!swept.hit) {
                        ++misses;
                        continue;
                    }
                    ++hits;
                    EXPECT_TRUE(quick.object.sameAs(swept.object));
                    // Distances must be equal to the bit, so a close answer from the quicker cast
                    // is not enough.
                    EXPECT_EQ(quick.distance, swept.distance);
                }
            }
        }
    }
    // About 14,700 casts are made; these lower bounds make sure that both outcomes were really
    // compared.
    EXPECT_GT(hits, 200) << "steep ground and the rock stop some balls";
    EXPECT_GT(misses, 2000);
}

// A ball dropped across the ground's edges and corners, beside a post just past one edge and
// a stone on another, meets what Bullet's sweep meets: the ground while it still reaches over
// it with its centre past the edge, nothing once it is clear of it.
TEST_F(TerrainTest, DroppedBallsMeetWhatTheSweepMeetsAcrossTheEdges) {
    // The steep ground's text ends without a comma, so the added part has to open with one.
    load(std::string(kSteepGround) + R"(,
            { "id": "Post", "position": [23.6, 2, 5], "components": [ { "type": "Collider",
                                                                        "shape": "box", "size": [0.5, 6, 0.5] } ] },
            { "id": "Stone", "position": [-17, 1, -3], "components": [ { "type": "Collider",
                                                                         "shape": "sphere", "radius": 0.8 } ] })");
    step();
    int groundPastEdge = 0;
    int nothing = 0;
    int others = 0;
    auto drop = [&](float x, float z, float radius) {
        Vec3 top{x, 40, z};
        SceneObject quick = physics().dropBall(top, radius, 80);
        CastHit swept = physics().sphereCast(top, radius, {0, -1, 0}, 80);
        // dropBall gives back only an object, and an invalid one means that nothing was met. A
        // failed ASSERT leaves just this lambda, so the loops go on to the next drop.
        ASSERT_EQ(quick.valid(), swept.hit) << x << " " << z << " r " << radius;
        if (!swept.hit) {
            ++nothing;
            return;
        }
        EXPECT_TRUE(quick.sameAs(swept.object))
            << x << " " << z << " r " << radius << ": " << quick.id() << " against " << swept.object.id();
        // The limits are the ground's centre, 3 and 2, plus and minus half its size of 40. Past
        // them, the ball can meet the ground only with its side.
        bool past = x < -17.0f || x > 23.0f || z < -18.0f || z > 22.0f;
        if (swept.object.id() == "Ground") {
            if (past) ++groundPastEdge;
        } else {
            ++others;
        }
    };
    for (float radius : {0.3f, 0.75f}) {
        // Offsets run to 1.5 either way, twice the larger radius, so each edge is crossed from
        // well inside to wholly clear.
        for (float across = -1.5f; across <= 1.5f; across += 0.05f) {
            for (float along : {-3.0f, 0.0f, 5.0f, 11.5f}) {
                // Along = -3 passes over the stone on this edge, and along = 5 passes the post
                // beside the opposite one.
                drop(-17.0f + across, along, radius);
                drop(23.0f + across, along, radius);
                drop(along + 3.0f, -18.0f + across, radius);
                drop(along + 3.0f, 22.0f + across, radius);
            }
            // Two opposite corners, where a ball may be past both edges at once.
            for (float other = -1.5f; other <= 1.5f; other += 0.25f) {
                drop(-17.0f + across, -18.0f + other, radius);
                drop(23.0f + across, 22.0f + other, radius);
            }
        }
    }
    EXPECT_GT(groundPastEdge, 100);
    EXPECT_GT(nothing, 100);
    EXPECT_GT(others, 20) << "the post and the stone stop some balls";
}

// A capsule body carried every way over steep ground, past the rock and the crate, is
// told it meets something exactly where Bullet's sweep says so.
TEST_F(TerrainTest, ABodysPathMeetsWhatTheSweepMeets) {
    load(std::string(kSteepGround) + R"(,
            { "id": "Mover", "components": [ { "type": "Body", "kinematic": true },
                { "type": "Capsule", "height": 1, "radius": 0.3, "center": [0, 0.5, 0] } ] })",
         R"("gravity": [0, 0, 0],)");
    step();
    Terrain& terrain = component<Terrain>("Ground");
    SceneObject mover = object("Mover");
    const Vec3 paths[] = {
        {0.3f, 0, 0}, {0, -0.2f, 0.25f}, {-0.5f, 0.1f, -0.4f}, {0, 0.6f, 0}, {0, -0.05f, 0}};
    int met = 0;
    int clear = 0;
    for (float x = -16.0f; x <= 22.0f; x += 1.37f) {
        for (float z = -17.0f; z <= 21.0f; z += 1.73f) {
            for (float lift : {-0.1f, 0.0f, 0.03f, 0.2f, 0.9f}) {
                // The capsule is 1 high with its centre 0.5 up, so its lowest point is the
                // object's own position and lift is the gap beneath it.
                mover.setPosition({x, terrain.heightAt(x, z) + lift, z});
                for (Vec3 path : paths) {
                    // The last argument picks the way the answer is found, true for the quick one
                    // and false for the sweep; it must not change the answer.
                    bool quick = physics().bodyPathMeetsSolid(mover, path, true);
                    ASSERT_EQ(quick, physics().bodyPathMeetsSolid(mover, path, false))
                        << x << " " << z << " lift " << lift << " path " << path.x << " " << path.y << " "
                        << path.z;
                    // The conditional yields the counter itself, so exactly one of the two goes
                    // up.
                    ++(quick ? met : clear);
                }
            }
        }
    }
    EXPECT_GT(met, 500);
    EXPECT_GT(clear, 500);
    EXPECT_FALSE(physics().bodyPathMeetsSolid(object("Rock"), {0, -1, 0}, true)) << "a collider is no body";
}

}  // namespace
}  // namespace mf::testing
