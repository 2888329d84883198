/*
 * Checks GameManager's checkpoint, respawn and failure operations on the fixture scene. Saving a
 * checkpoint keeps a marker's pose, a respawn puts the crocodile there, and the start pose serves
 * until a marker has been saved. The failure tests follow LvlFailed with and without a dead model,
 * and the tests that cut a field out of the fixture allow errors first.
 */
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "platform/Body.h"

namespace mf::test {
namespace {

// Of the angles only the turn about y is compared; the x and z of euler are ignored.
void expectPose(const SceneObject& object, Vec3 position, Vec3 euler) {
    EXPECT_NEAR(object.position().x, position.x, 1e-4f);
    EXPECT_NEAR(object.position().y, position.y, 1e-4f);
    EXPECT_NEAR(object.position().z, position.z, 1e-4f);
    EXPECT_NEAR(object.eulerAngles().y, euler.y, 1e-3f);
}

using GameManagerCheckpointTest = GameplayWorld;

TEST_F(GameManagerCheckpointTest, RespawnTakesTheLastSavedPose) {
    enterFixture(4);
    world.call("GameManager", "saveCheckPoint", "Marker1");
    // Saving replaces the earlier pose. The pose expected below is Marker2's; Marker1 would give
    // {3, 1, 4} with a turn of 45.
    world.call("GameManager", "saveCheckPoint", "Marker2");
    world.object("RespawnPanel").setActive(true);
    world.call("GameManager", "respawnPlayer");
    EXPECT_FALSE(world.shown("RespawnPanel"));
    expectPose(world.object("Croc0"), {-6, 2, 9}, {0, 270, 0});
    EXPECT_TRUE(world.shown("Croc0"));
    EXPECT_FALSE(world.component<Body>("Croc0").kinematic());
    // The crocodile is visible again by now, so only the trace can tell that it was hidden in
    // between.
    EXPECT_TRUE(world.traced("hide Croc0")) << "moved while hidden";
}

TEST_F(GameManagerCheckpointTest, RespawnWithThePanelHiddenStillPlacesTheCrocodile) {
    enterFixture(4);
    world.call("GameManager", "saveCheckPoint", "Marker1");
    world.call("GameManager", "respawnFunction");
    EXPECT_FALSE(world.shown("RespawnPanel"));
    expectPose(world.object("Croc0"), {3, 1, 4}, {0, 45, 0});
}

// Until the scene saved a checkpoint a respawn used to drop the crocodile at the world origin.
TEST_F(GameManagerCheckpointTest, TheStartPoseIsTheFirstCheckpoint) {
    enterFixture(6);
    // Moved well away first, so that standing at the start pose can only come from the respawn.
    world.object("Croc0").setPosition({40, 5, 40});
    world.call("GameManager", "respawnPlayer");
    expectPose(world.object("Croc0"), {6, 0, 12}, {0, 60, 0});
}

TEST_F(GameManagerCheckpointTest, HitCounterCountsEveryCall) {
    enterFixture(4);
    for (int i = 0; i < 3; ++i) world.call("GameManager", "checkRespawnCount");
    EXPECT_EQ(world.text("HitsCout"), "3");
}

// Unlike a completion, a failure is not limited to one per attempt: the second call logs its event
// again.
TEST_F(GameManagerCheckpointTest, EachFailureShowsThePanelAndLogsAnEvent) {
    enterFixture(4);
    world.object("DeadCroc0").setActive(true);
    world.call("GameManager", "LvlFailed");
    EXPECT_TRUE(world.shown("FailPanel"));
    EXPECT_FALSE(world.shown("MiniMap"));
    EXPECT_FALSE(world.shown("FollowCamera"));
    EXPECT_FALSE(world.shown("DeadCroc0"));
    world.call("GameManager", "LvlFailed");
    EXPECT_TRUE(world.shown("FailPanel"));
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart4", "LevelFail4", "LevelFail4"}));
}

// The panel and the camera are handled before the dead model is needed, and the event is logged
// after it, which is why it is missing here.
TEST_F(GameManagerCheckpointTest, FailureWithoutADeadModelShowsThePanelButLogsNothing) {
    world.allowErrors();
    world.prefs().setInt(Prefs::kCurrentPlayer, 0);
    world.prefs().setInt(Prefs::kLevelNumber, 4);
    world.openJson(without(gameplayFixture(), R"("deadCroc":["DeadCroc0"],)"));
    world.frame();
    world.call("GameManager", "LvlFailed");
    EXPECT_TRUE(world.shown("FailPanel"));
    EXPECT_FALSE(world.shown("FollowCamera"));
    EXPECT_EQ(world.events(), std::vector<std::string>{"LevelStart4"});
}

// With the Body cut out of the fixture, the respawn must still carry on to placing and showing the
// crocodile.
TEST_F(GameManagerCheckpointTest, ACrocodileWithoutABodyIsStillMovedAndShown) {
    world.allowErrors();
    world.prefs().setInt(Prefs::kLevelNumber, 4);
    world.openJson(without(gameplayFixture(), R"({"type":"Body","mass":1},)"));
    world.frame();
    world.call("GameManager", "saveCheckPoint", "Marker1");
    world.call("GameManager", "respawnPlayer");
    expectPose(world.object("Croc0"), {3, 1, 4}, {0, 45, 0});
    EXPECT_TRUE(world.shown("Croc0"));
}

}  // namespace
}  // namespace mf::test
