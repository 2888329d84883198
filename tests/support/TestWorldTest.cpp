// The test world itself: what every game test relies on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Engine.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

// "Go" is active and its button targets "Hidden", which is not; both carry a Probe, so operations
// can be called on either by name.
constexpr const char* kFixture = R"({"scene": "Fixture", "objects": [
  {"id": "Panel", "components": [{"type": "Text", "text": "Hunt 1 person"}]},
  {"id": "Hidden", "active": false, "components": [{"type": "Probe"}]},
  {"id": "Go", "components": [{"type": "Button", "target": "Hidden", "op": "ping"},
                              {"type": "Probe"}]}]})";

TEST(TestWorld, ReadsObjectsTextsAndFramesOfAFixture) {
    TestWorld world;
    world.openJson(kFixture);
    EXPECT_EQ(world.scene(), "Fixture");
    EXPECT_EQ(world.text("Panel"), "Hunt 1 person");
    EXPECT_TRUE(world.shown("Panel"));
    EXPECT_FALSE(world.shown("Hidden"));
    EXPECT_FALSE(world.shown("Nowhere"));
    EXPECT_FALSE(world.object("Nowhere").valid());
    world.advance(1.0);
    EXPECT_NEAR(world.appTime(), 1.0, 1e-9);
    world.advance(0.5);
    EXPECT_NEAR(world.appTime(), 1.5, 1e-9);
    // The button counts as shown although its target is inactive. No button is bound to "pong",
    // hence false.
    EXPECT_TRUE(world.click("ping"));
    EXPECT_FALSE(world.click("pong"));
    EXPECT_TRUE(world.errors().empty());
}

TEST(TestWorld, PrefsWritesAreTracedAndKeptInItsOwnFile) {
    std::filesystem::path file;
    {
        // The inner block destroys both worlds before the last check, which needs the first
        // world's folder to be gone.
        TestWorld world;
        world.prefs().setInt("coin_collect", 300);
        EXPECT_TRUE(world.traced("set coin_collect 300"));
        file = world.prefsPath();
        EXPECT_TRUE(std::filesystem::exists(file));
        TestWorld::Options again;
        again.prefsFile = file;
        // Opened while the first world is still alive, so the value must already have reached the
        // disk when setInt returned.
        TestWorld reopened(again);
        EXPECT_EQ(reopened.prefs().getInt("coin_collect"), 300);
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a world's own prefs file goes with it";
}

TEST(TestWorld, CollectsSwallowedFailuresAndTheTestMayAllowThem) {
    TestWorld world;
    world.openJson(kFixture);
    world.call("Go", "fail");
    world.call("Go", "noSuchOperation");
    world.call("Nobody", "ping");
    // One failure of each kind: an operation that throws, an unknown operation and an unknown
    // object. None of them escapes from call(), and they are listed in call order.
    ASSERT_EQ(world.errors().size(), 3u);
    EXPECT_EQ(world.errors()[0], "Probe.fail: probe failed on purpose");
    EXPECT_NE(world.errors()[1].find("noSuchOperation"), std::string::npos);
    EXPECT_NE(world.errors()[2].find("no object with id \"Nobody\""), std::string::npos);
    // Without this the three failures would fail this test when the world is destroyed.
    world.allowErrors();
}

TEST(TestWorld, AnUnexpectedFailureFailsTheTest) {
    // The world lives entirely inside the statement because the expected failure is raised by its
    // destructor, which must run while the macro is still intercepting failures.
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld world;
            world.openJson(kFixture);
            world.call("Go", "fail");
        },
        "Probe.fail: probe failed on purpose");
}

TEST(TestWorld, OpensEveryShippedSceneWithoutFailures) {
    // A new world for each scene keeps them apart. Failures need no check here, as each world's
    // destructor reports them.
    for (const char* scene : {"Splash", "GamePlay"}) {
        TestWorld world;
        // Set before the scene opens, because creation steps already run inside open().
        world.prefs().setInt("levelNumber", 1);
        world.open(scene);
        EXPECT_EQ(world.scene(), scene);
        world.advance(0.5);
    }
}

}  // namespace
}  // namespace mf
