#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/PrefStore.h"
#include "platform/Ui.h"

namespace mf::test {
namespace {

// Two levels of briefs, and a panel that shows what the stored level holds.
constexpr const char* kScene = R"({"scene": "Brief", "objects": [
  {"id": "Briefs", "children": [
    {"id": "B1", "active": false, "components": [{"type": "Text", "text": "Prey: 1 person"}]},
    {"id": "B2", "active": false, "components": [{"type": "Text", "text": "Prey: 2 zebras"}]}]},
  {"id": "Panel", "active": false,
   "components": [{"type": "LevelBrief", "briefs": "Briefs", "title": "Title", "task": "Task", "prey": "Prey"}],
   "children": [{"id": "Title", "components": [{"type": "Text", "text": "-"}]},
                {"id": "Task", "components": [{"type": "Text", "text": "-"}]},
                {"id": "Prey", "components": [{"type": "Text", "text": "-"}]}]}]})";

TEST(LevelBrief, ShowsTheStoredLevelFromTheMomentItsPanelShows) {
    struct Case {
        int level;
        std::string title, task, prey;
    };
    const Case table[] = {
        {1, "Level 1", "Hunt 1 person", "Prey: 1 person"},
        {2, "Level 2", "Hunt 2 person", "Prey: 2 zebras"},
        {3, "Level 3", "Hunt 3 person", ""},  // a level the briefs do not reach: its task alone
        {26, "", "", ""},                     // after the last level: no level to name
        {0, "", "", ""},
    };
    for (const Case& c : table) {
        TestWorld world;
        world.openJson(kScene);
        world.prefs().setInt("levelNumber", c.level);
        world.object("Panel").setActive(true);  // no frame between: the texts are set as it shows
        auto text = [&](const char* id) { return world.component<TextComponent>(id).text(); };
        EXPECT_EQ(text("Title"), c.title) << c.level;
        EXPECT_EQ(text("Task"), c.task) << c.level;
        EXPECT_EQ(text("Prey"), c.prey) << c.level;
    }
}

TEST(LevelBrief, FollowsALevelNumberStoredAfterThePanelShowed) {
    TestWorld world;
    world.openJson(kScene);
    world.prefs().setInt("levelNumber", 1);
    world.object("Panel").setActive(true);
    world.prefs().setInt("levelNumber", 2);  // the next-level button shows the panel, then stores
    world.frame();
    EXPECT_EQ(world.component<TextComponent>("Title").text(), "Level 2");
    EXPECT_EQ(world.component<TextComponent>("Prey").text(), "Prey: 2 zebras");
}

}  // namespace
}  // namespace mf::test
