/*
 * Checks how a level is built from the stored level number and crocodile when the scene loads. A
 * table of stored choices runs through one parameterised test that looks at the level groups, the
 * chosen player, the crocodiles on show and the logged events; single tests cover the marker's
 * pose, a run without the boot scene, a repeated load and the two buttons. Preferences have to be
 * stored before the scene is opened, because the building happens during the load and the tests
 * look at the result without running a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/LevelManager.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "state/Prefs.h"
#include "support/TestWorld.h"

namespace mf::test {
namespace {

// Three level groups but start markers for the first two only, and two crocodiles.
const char* kLevelsScene = R"({"scene":"Levels","objects":[
 {"id":"LevelManager","components":[{"type":"LevelManager","levels":["L1","L2","L3"],"startPos":["S1","S2"],
   "players":["CrocA","CrocB"],"Controls":"Controls"}]},
 {"id":"Controls"},
 {"id":"L1","active":false},{"id":"L2","active":false},{"id":"L3","active":false},
 {"id":"S1","position":[1,0,2],"rotation":[0,30,0]},
 {"id":"Holder","position":[10,1,0],"rotation":[0,90,0],"children":[{"id":"S2","position":[0,0,5]}]},
 {"id":"CrocA","active":false},{"id":"CrocB","active":false}]})";

// One stored choice and what should come of it. The level counts from 1 and the crocodile from 0,
// so level 2 with crocodile 1 means L2 and CrocB.
struct SetUpCase {
    const char* name;
    // False leaves the level key unwritten, which is a different start from storing a 0.
    bool levelStored;
    int32_t level;
    int32_t crocodile;
    const char* levelShown;  // nullptr: none
    const char* crocShown;   // the crocodile expected as `player`, nullptr: none chosen
    // Separate from crocShown because a crocodile can be chosen as the player and yet stay hidden,
    // as happens when its level has no start marker.
    bool placedAndShown;
    std::vector<std::string> events;
};

// The rows walk down the set-up and stop it at different depths: no level at all, a level without
// a crocodile, then a level and a crocodile without a marker. LevelStart is logged only in the
// rows that get to the end.
const SetUpCase kSetUps[] = {
    {"FirstLevelFirstCrocodile", true, 1, 0, "L1", "CrocA", true, {"LevelStart1"}},
    {"MarkerInsideAParent", true, 2, 1, "L2", "CrocB", true, {"LevelStart2"}},
    {"NoLevelStored", false, 0, 0, nullptr, nullptr, false, {}},
    {"PastTheLastLevel", true, 4, 0, nullptr, nullptr, false, {}},
    {"CrocodileWithoutEntry", true, 1, 2, "L1", nullptr, false, {}},
    {"LevelWithoutStartMarker", true, 3, 1, "L3", "CrocB", false, {}},
};

class LevelSetUpTest : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(LevelSetUpTest, BuildsWhatTheStoredChoiceAllows) {
    const SetUpCase& c = GetParam();
    TestWorld world;
    // A row without events is one whose set-up stops early, so errors are accepted there and
    // nowhere else. This has to come before the scene opens, since that is when they are raised.
    if (c.events.empty()) world.allowErrors();
    if (c.levelStored) world.prefs().setInt(Prefs::kLevelNumber, c.level);
    world.prefs().setInt(Prefs::kCurrentPlayer, c.crocodile);
    world.openJson(kLevelsScene);

    for (const char* level : {"L1", "L2", "L3"}) {
        // The null check comes first because comparing a std::string with a null pointer is
        // undefined.
        EXPECT_EQ(world.shown(level), c.levelShown && std::string(level) == c.levelShown) << level;
    }
    // An assertion that ends the test, since the lines below go through the instance.
    ASSERT_TRUE(LevelManager::instance.exists()) << "set before anything can fail";
    EXPECT_TRUE(LevelManager::instance->Controls.sameAs(world.object("Controls")));
    const SceneObject& player = LevelManager::instance->player;
    EXPECT_EQ(player.valid(), c.crocShown != nullptr);
    if (c.crocShown) {
        EXPECT_TRUE(player.sameAs(world.object(c.crocShown)));
    }
    EXPECT_EQ(world.shown("CrocA") || world.shown("CrocB"), c.placedAndShown);
    EXPECT_EQ(world.events(), c.events);
}

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(StoredChoices, LevelSetUpTest, ::testing::ValuesIn(kSetUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSetUp, TheCrocodileStandsOnItsMarkerWithItsWorldPose) {
    TestWorld world;
    world.prefs().setInt(Prefs::kLevelNumber, 2);
    world.prefs().setInt(Prefs::kCurrentPlayer, 1);
    world.openJson(kLevelsScene);
    const SceneObject croc = world.object("CrocB");
    const SceneObject marker = world.object("S2");
    EXPECT_NEAR(croc.position().x, 15.0f, 1e-4f);  // 5 ahead of a holder turned to face +x
    EXPECT_NEAR(croc.position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(croc.position().z, 0.0f, 1e-4f);
    // S2 has no rotation of its own; the 90 degrees come from its holder, so copying the marker's
    // local pose would fail here.
    EXPECT_NEAR(croc.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(croc.position() == marker.position());
    // Moved while hidden: it is shown only after it stands on the marker.
    const std::vector<std::string> trace = world.trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "show CrocB"), trace.end());
}

TEST(LevelSetUp, WithoutAnalyticsTheLevelStillBuilds) {
    TestWorld::Options options;
    // With the boot scene left out, no event is recorded, while the level and the crocodile still
    // appear.
    options.loadBoot = false;
    TestWorld world(options);
    world.prefs().setInt(Prefs::kLevelNumber, 1);
    world.openJson(kLevelsScene);
    EXPECT_TRUE(world.shown("L1"));
    EXPECT_TRUE(world.shown("CrocA"));
    EXPECT_TRUE(world.events().empty());
}

TEST(LevelSetUp, LoadingTwiceBuildsTheSameLevel) {
    TestWorld world;
    world.prefs().setInt(Prefs::kLevelNumber, 1);
    world.openJson(kLevelsScene);
    world.openJson(kLevelsScene);
    EXPECT_TRUE(world.shown("L1"));
    EXPECT_TRUE(world.shown("CrocA"));
    EXPECT_FALSE(world.shown("L2"));
    // The event list runs on across loads, so the second build adds its own entry instead of
    // replacing the first.
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart1", "LevelStart1"}));
}

TEST(LevelSetUp, ItsButtonsLoadTheMenuOrTheUnknownTouchScene) {
    TestWorld world;
    world.prefs().setInt(Prefs::kLevelNumber, 1);
    world.openJson(kLevelsScene);
    // Allowed only after the scene is open, so an error while the level is built would still count
    // against the test.
    world.allowErrors();
    world.call("LevelManager", "restart");
    world.advance(0.1);
    EXPECT_EQ(world.scene(), "Levels") << "there is no Touch scene; the level stays";
    EXPECT_FALSE(world.errors().empty());
    world.call("LevelManager", "nextLevel");
    world.advance(0.1);
    EXPECT_EQ(world.scene(), "MainMenu");
}

}  // namespace
}  // namespace mf::test
