/*
 * Checks that analytics events are named after the level number stored when the call is made, and
 * that the object sending them survives scene loads. The tests write the number to the
 * preferences, call an operation on the object and compare the world's whole event list, so a
 * missing, extra or doubled event fails. The last test adds a second such object from a scene and
 * follows which of the two the static instance refers to.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "services/ANALYTICS.h"
#include "state/Prefs.h"
#include "support/TestWorld.h"

namespace mf::test {
namespace {

const char* kEmptyScene = R"({"scene":"Empty","objects":[]})";

struct EventCase {
    const char* op;
    std::optional<int32_t> stored;  // none: "levelNumber" never written
    const char* event;
};

class AnalyticsEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnalyticsEventTest, NamesTheEventAfterTheLevelStoredAtTheCall) {
    const EventCase& c = GetParam();
    TestWorld world;
    world.openJson(kEmptyScene);
    // With no stored value nothing is written, which is how the first case reaches the default
    // level 0 and expects LevelStart0.
    if (c.stored) world.prefs().setInt(Prefs::kLevelNumber, *c.stored);
    world.call("Analytics", c.op);
    EXPECT_EQ(world.events(), std::vector<std::string>{c.event});
}

// The event doubles as the test's name, so each case needs a different event made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Events, AnalyticsEventTest,
                         ::testing::Values(EventCase{"levelStartAnalytics", std::nullopt, "LevelStart0"},
                                           EventCase{"levelStartAnalytics", 1, "LevelStart1"},
                                           EventCase{"levelFailAnalytics", 7, "LevelFail7"},
                                           EventCase{"levelCompleteAnalytics", 12, "LevelComplete12"},
                                           EventCase{"levelCompleteAnalytics", 26, "LevelComplete26"}),
                         [](const auto& info) { return std::string(info.param.event); });

TEST(Analytics, TheBootObjectOutlivesSceneLoads) {
    TestWorld world;
    // No scene has been opened yet, so the instance must already come from the world's own start.
    ASSERT_TRUE(ANALYTICS::instance.exists());
    world.openJson(kEmptyScene);
    world.openJson(R"({"scene":"Other","objects":[]})");
    EXPECT_TRUE(world.object("Analytics").valid());
    EXPECT_TRUE(ANALYTICS::instance.exists());
    world.prefs().setInt(Prefs::kLevelNumber, 3);
    world.call("Analytics", "levelStartAnalytics");
    EXPECT_EQ(world.events(), std::vector<std::string>{"LevelStart3"});
}

TEST(Analytics, WithTwoTheNewerOneIsTheInstanceAndEachEventIsLoggedOnce) {
    TestWorld world;
    world.prefs().setInt(Prefs::kLevelNumber, 4);
    world.openJson(R"({"scene":"Second","objects":[
      {"id":"Analytics2","components":[{"type":"ANALYTICS"}]}]})");
    ASSERT_TRUE(ANALYTICS::instance.exists());
    EXPECT_EQ(ANALYTICS::instance->object().id(), "Analytics2");
    EXPECT_TRUE(world.object("Analytics").valid()) << "the older one stays alive";
    world.openJson(kEmptyScene);
    EXPECT_TRUE(world.object("Analytics2").valid()) << "the newer one outlives the scene too";
    // Called through the instance while both objects are alive: a single LevelFail4 shows that the
    // older one does not log it as well.
    ANALYTICS::instance->levelFailAnalytics();
    EXPECT_EQ(world.events(), std::vector<std::string>{"LevelFail4"});
}

}  // namespace
}  // namespace mf::test
