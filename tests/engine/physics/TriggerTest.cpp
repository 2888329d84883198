#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace mf::testing {
namespace {

using Lines = std::vector<std::string>;

// A water volume, a finish volume beside it, scenery, the ground, and a mover: a small
// trigger carried by a body, as the crocodile carries its own.
const char* kPond = R"(
  { "id": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "Terrain", "size": [40, 0, 40], "resolution": 5, "hills": 0, "roughness": 0 } ] },
  { "id": "Water", "tag": "Swim", "position": [0, 0, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [4, 2, 4], "trigger": true } ] },
  { "id": "Finish", "tag": "Finsish", "position": [3.5, 0, 0],
    "components": [ { "type": "Collider", "shape": "box", "size": [2, 2, 4], "trigger": true } ] },
  { "id": "Rock", "position": [0, 0, 10],
    "components": [ { "type": "Collider", "shape": "sphere", "radius": 1 } ] },
  { "id": "Mover", "tag": "Player", "position": [-10, 0.5, 0],
    "components": [ { "type": "Body", "mass": 1, "kinematic": true },
                    { "type": "Capsule", "height": 1, "radius": 0.3, "center": [0, 0.5, 0] } ],
    "children": [ { "id": "Mouth", "position": [0, 0.5, 0],
      "components": [ { "type": "Collider", "shape": "sphere", "radius": 0.4, "trigger": true } ] } ] }
)";

class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        load(kPond, R"("gravity": [0, 0, 0],)");
        EXPECT_EQ(describe(step()), Lines{});  // the mover's own body and the ground do not count
    }
    Lines moveTo(Vec3 where) {
        object("Mover").setPosition(where);
        return describe(step());
    }
};

TEST_F(TriggerTest, StartAndStopReachBothSidesOnce) {
    // Sorted by the receiving object's id, then the other's.
    EXPECT_EQ(moveTo({-1.5f, 0.5f, 0}),
              (Lines{"enter Mouth Water", "enter Mover Water", "enter Water Mouth", "enter Water Mover"}));
    EXPECT_EQ(moveTo({-1.0f, 0.5f, 0}), Lines{});  // still inside: nothing new
    EXPECT_EQ(moveTo({-10, 0.5f, 0}),
              (Lines{"exit Mouth Water", "exit Mover Water", "exit Water Mouth", "exit Water Mover"}));
}

TEST_F(TriggerTest, MovingFromOneVolumeIntoTheNextStopsBeforeItStarts) {
    moveTo({-1.0f, 0.5f, 0});
    // From deep in the water to deep in the finish in one step.
    Lines events = moveTo({3.5f, 0.5f, 0});
    ASSERT_EQ(events.size(), 8u);
    for (size_t n = 0; n < 4; ++n) EXPECT_EQ(events[n].rfind("exit ", 0), 0u) << events[n];
    for (size_t n = 4; n < 8; ++n) EXPECT_EQ(events[n].rfind("enter ", 0), 0u) << events[n];
    EXPECT_EQ(events[4], "enter Finish Mouth");
}

TEST_F(TriggerTest, SceneryTouchedByATriggerCounts) {
    // The mover's solid capsule touches the rock and the ground too, but solid on solid
    // is no trigger touch, and the ground is terrain.
    EXPECT_EQ(moveTo({0, -0.5f, 9.2f}), (Lines{"enter Mouth Rock", "enter Rock Mouth"}));
}

// Still volumes and scenery keep their last answer only while neither is moved: off a
// corner of the water the rock's bounds meet the water's but the rock does not touch it.
TEST_F(TriggerTest, StillObjectsMovedByGameCodeAreJudgedAgain) {
    const Vec3 offCorner{-2.8f, 1.8f, 2.8f};
    object("Rock").setPosition(offCorner);
    EXPECT_EQ(describe(step()), Lines{});
    EXPECT_EQ(describe(step()), Lines{});
    object("Rock").setPosition({-2.5f, 0, 0});
    EXPECT_EQ(describe(step()), (Lines{"enter Rock Water", "enter Water Rock"}));
    EXPECT_EQ(describe(step()), Lines{});
    object("Rock").setPosition(offCorner);
    EXPECT_EQ(describe(step()), (Lines{"exit Rock Water", "exit Water Rock"}));
    object("Water").setPosition({-1.5f, 1.5f, 1.5f});
    EXPECT_EQ(describe(step()), (Lines{"enter Rock Water", "enter Water Rock"}));
}

TEST_F(TriggerTest, DeactivatedObjectStopsTouchingSilentlyAndStartsAgainWhenShown) {
    moveTo({-1.0f, 0.5f, 0});
    object("Mover").setActive(false);
    EXPECT_EQ(describe(step()), Lines{});
    EXPECT_EQ(describe(step()), Lines{});
    object("Mover").setActive(true);
    EXPECT_EQ(describe(step()),
              (Lines{"enter Mouth Water", "enter Mover Water", "enter Water Mouth", "enter Water Mover"}));
}

TEST_F(TriggerTest, HidingOnlyTheTriggerChildDropsOnlyItsPairs) {
    moveTo({-1.0f, 0.5f, 0});
    object("Mouth").setActive(false);
    EXPECT_EQ(moveTo({-10, 0.5f, 0}), (Lines{"exit Mover Water", "exit Water Mover"}));
}

TEST_F(TriggerTest, DestroyedObjectStopsTouchingSilently) {
    moveTo({-1.0f, 0.5f, 0});
    object("Water").destroy();
    world().frame();  // destruction completes within the frame
    EXPECT_EQ(describe(step()), Lines{});
    EXPECT_EQ(moveTo({-10, 0.5f, 0}), Lines{});
}

TEST_F(TriggerTest, SameRunGivesTheSameEventsInTheSameOrder) {
    auto run = [this] {
        Lines all;
        for (float x = -6.0f; x < 6.0f; x += 0.7f) {
            Lines events = moveTo({x, 0.5f, 0.3f * x});
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    };
    Lines first = run();
    load(kPond, R"("gravity": [0, 0, 0],)");
    step();
    EXPECT_EQ(run(), first);
    EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace mf::testing
