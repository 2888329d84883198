// Small menus of our own: any number of crocodiles, and broken ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/GUIManager.h"
#include "support/TestWorld.h"

namespace mf {
namespace {

// Builds small menus as JSON text and calls GUIManager operations on them directly, without
// buttons. idList and inactiveObjects number their ids from 0 with the same prefixes, so
// menuFixture can join objects and the references to them; idList("Croc", 2) gives
// ["Croc0","Croc1"], and a count of 0 gives []. Tests of broken menus call allowErrors first, then
// check which steps took effect before the failure and which operation the error names.
std::string idList(const char* prefix, int count) {
    std::string ids;
    for (int i = 0; i < count; ++i)
        ids += std::string(i ? "," : "") + "\"" + prefix + std::to_string(i) + "\"";
    return "[" + ids + "]";
}

// Returns the objects without brackets, so a count of 0 leaves the caller's children list empty
// but valid. They start inactive, so a model or panel found active later was switched on by the
// menu.
std::string inactiveObjects(const char* prefix, int count) {
    std::string objects;
    for (int i = 0; i < count; ++i) {
        objects +=
            std::string(i ? "," : "") + "{\"id\":\"" + prefix + std::to_string(i) + "\",\"active\":false}";
    }
    return objects;
}

// Just what set-up, the carousel and the reward touch: models, spec panels, the panels and
// the canvas. `fields` are the GUIManager's further fields.
std::string menuFixture(int models, int specs, const std::string& fields = R"("coin_collect":"Coins")") {
    // fields is pasted between two commas, so it must be a non-empty list of members with no comma
    // at either end. Passing it replaces the default, coin_collect included. Different counts for
    // models and specs give bikes and Specs lists of unequal length.
    return R"({"scene":"CarouselFixture","objects":[
      {"id":"Canvas","components":[{"type":"Canvas","mode":"overlay"}]},
      {"id":"Camera","active":false,"components":[{"type":"Camera","role":"menu"}]},
      {"id":"Display","active":false,"children":[)" +
           inactiveObjects("Croc", models) + R"(]},
      {"id":"SpecPanels","children":[)" +
           inactiveObjects("Spec", specs) + R"(]},
      {"id":"Main"},{"id":"Bikes","active":false},{"id":"Select","active":false},{"id":"On"},{"id":"Off"},
      {"id":"Coins","components":[{"type":"Text","text":""}]},{"id":"Chime","active":false},{"id":"Gift"},
      {"id":"Menu","components":[{"type":"GUIManager","bikePanel":"Bikes","mainPanel":"Main",
        "selectBtn":"Select","sound":"On","mute":"Off","Crocodiles":"Display","canvass":"Canvas",
        "camera":"Camera","RewardPanel":"Gift",)" +
           fields + R"(,"bikes":)" + idList("Croc", models) + R"(,"Specs":)" + idList("Spec", specs) +
           R"(}]}]})";
}

GUIManager& manager(TestWorld& world) {
    return world.component<GUIManager>("Menu");
}

// Returning all flags lets a test catch a second model left on, not just the expected one missing.
std::vector<bool> activeModels(TestWorld& world, int count) {
    std::vector<bool> active;
    for (int i = 0; i < count; ++i) active.push_back(world.object("Croc" + std::to_string(i)).activeSelf());
    return active;
}

// The smallest counts are the edge cases: with one crocodile both directions stay at 0, and with
// two both lead to the other one. With five, previousBike at 0 gives 4.
TEST(GUIManagerCarousel, WrapsForAnyNumberOfCrocodiles) {
    struct Case {
        int count;
        std::vector<std::pair<const char*, int>> presses;  // operation, index after it
    };
    const std::vector<Case> cases{
        {1, {{"play", 0}, {"nextBike", 0}, {"previousBike", 0}, {"nextBike", 0}}},
        {2, {{"play", 0}, {"nextBike", 1}, {"nextBike", 0}, {"previousBike", 1}, {"previousBike", 0}}},
        {5, {{"play", 0}, {"previousBike", 4}, {"nextBike", 0}, {"nextBike", 1}, {"previousBike", 0}}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.openJson(menuFixture(c.count, c.count));
        for (const auto& [press, index] : c.presses) {
            world.call("Menu", press);
            EXPECT_EQ(manager(world).currentBike, index) << c.count << " crocodiles, " << press;
            // Exactly one model may be on; for a count of 5 and index 4 only the last flag is
            // true.
            std::vector<bool> expected(static_cast<size_t>(c.count), false);
            expected[static_cast<size_t>(index)] = true;
            EXPECT_EQ(activeModels(world, c.count), expected) << c.count << " crocodiles, " << press;
            EXPECT_TRUE(world.object("Spec" + std::to_string(index)).activeSelf());
            EXPECT_TRUE(world.object("Select").activeSelf());
        }
    }
}

TEST(GUIManagerCarousel, ChangedIndexStaysWhenTheRefreshFails) {
    TestWorld world;
    world.allowErrors();
    world.openJson(menuFixture(3, 2));  // the third crocodile lacks its spec panel
    world.call("Menu", "play");
    world.call("Menu", "nextBike");
    // Indices 0 and 1 have their spec panels, so the single error counted below belongs to the
    // next press.
    ASSERT_TRUE(world.errors().empty());
    world.call("Menu", "nextBike");
    // The index moves before the refresh runs, so it is already 2 when the lookup of the third
    // spec panel fails.
    EXPECT_EQ(manager(world).currentBike, 2);
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_NE(world.errors()[0].find("GUIManager.currentBikeStatus"), std::string::npos) << world.errors()[0];
    // The refresh stopped at the missing spec panel: every panel is off and the old model still shows.
    EXPECT_FALSE(world.object("Spec1").activeSelf());
    EXPECT_EQ(activeModels(world, 3), (std::vector<bool>{false, true, false}));
    // The trace would also reveal a model that was switched on briefly and off again, which the
    // flags cannot.
    EXPECT_FALSE(world.traced("show Croc2"));

    // From the stored 2 the index wraps to 0, which has a spec panel, so the refresh completes.
    // Going on from 1 would have led to 2 and failed again.
    world.call("Menu", "nextBike");
    EXPECT_EQ(manager(world).currentBike, 0) << "the carousel went on from the stored index";
    EXPECT_EQ(activeModels(world, 3), (std::vector<bool>{true, false, false}));
}

// A failing operation does not undo the steps it has already taken, and later operations still
// run.
TEST(GUIManagerCarousel, MissingPanelEndsAnOperationAtThatStep) {
    TestWorld world;
    world.allowErrors();
    world.openJson(menuFixture(2, 2));  // no mode panel and no level list in this menu
    world.call("Menu", "play");
    world.call("Menu", "nextBike");
    world.call("Menu", "openModePanel");
    // The crocodile panel went off before the missing mode panel ended the operation.
    EXPECT_FALSE(world.object("Bikes").activeSelf());
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_NE(world.errors()[0].find("GUIManager.openModePanel"), std::string::npos) << world.errors()[0];

    world.call("Menu", "selectBike");
    // selectBike stored the crocodile; its own openDayMode failed on its own.
    EXPECT_EQ(world.prefs().getInt("CurrentPlayer"), 1);
    // The camera and the display are off although the level list could not open.
    EXPECT_FALSE(world.object("Camera").activeSelf());
    EXPECT_FALSE(world.object("Display").activeSelf());
    ASSERT_EQ(world.errors().size(), 2u);
    // The error names the nested openDayMode, not selectBike, which called it.
    EXPECT_NE(world.errors()[1].find("GUIManager.openDayMode"), std::string::npos) << world.errors()[1];
}

TEST(GUIManagerReward, ClaimThatStopsHalfWayIsOfferedAgain) {
    struct Case {
        const char* what;
        std::string fields;
        int32_t coins;  // stored when the claim stopped
        const char* failedAt;
    };
    // The two cases pin the order of a claim: the sound comes before the coins are stored, so
    // without it the total stays 0. The text comes after, so without it 100 is already stored. The
    // Reward key is written after both.
    const std::vector<Case> cases{
        {"no coin sound", R"("coin_collect":"Coins")", 0, "GUIManager.GetReward"},
        {"no coin text", R"("CoinsSound":"Chime")", 100, "GUIManager.GetReward"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.allowErrors();
        world.openJson(menuFixture(1, 1, c.fields));
        world.frame();
        // Set-up may log errors of its own in a menu that lacks a field, so only the increase is
        // checked.
        const size_t before = world.errors().size();
        world.call("Menu", "GetReward");
        EXPECT_EQ(world.prefs().getInt("coin_collect"), c.coins) << c.what;
        EXPECT_FALSE(world.prefs().hasKey("Reward")) << c.what;
        EXPECT_TRUE(world.object("Gift").activeSelf()) << c.what << ": the panel stays for another try";
        ASSERT_EQ(world.errors().size(), before + 1) << c.what;
        EXPECT_NE(world.errors().back().find(c.failedAt), std::string::npos) << world.errors().back();
    }
}

}  // namespace
}  // namespace mf
