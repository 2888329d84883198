// The main menu's backdrop shows the chosen crocodile on the shore, whatever is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PrefStore.h"
#include "state/Prefs.h"
#include "support/TestWorld.h"

namespace mf {
namespace {

// All three Rest objects start inactive, so a true in the results can only come from the component
// switching one on.
constexpr const char* kShore = R"({"scene":"ShoreFixture","objects":[
  {"id":"Shore","components":[{"type":"RestingCrocodile","crocodiles":["Rest0","Rest1","Rest2"]}]},
  {"id":"Rest0","active":false},{"id":"Rest1","active":false},{"id":"Rest2","active":false}]})";

std::vector<bool> shown(TestWorld& world) {
    std::vector<bool> active;
    // The result is in index order, so {false, false, true} means that only Rest2 is active.
    for (int i = 0; i < 3; ++i) active.push_back(world.object("Rest" + std::to_string(i)).activeSelf());
    return active;
}

TEST(RestingCrocodile, ShowsTheStoredChoiceAndFollowsANewOne) {
    TestWorld world;
    world.prefs().setInt(Prefs::kCurrentPlayer, 2);
    world.openJson(kShore);
    world.frame();
    EXPECT_EQ(shown(world), (std::vector<bool>{false, false, true}));
    // The scene is not opened again, so the component has to notice the new value while it runs.
    world.prefs().setInt(Prefs::kCurrentPlayer, 1);  // chosen on the carousel meanwhile
    world.frame();
    EXPECT_EQ(shown(world), (std::vector<bool>{false, true, false}));
}

TEST(RestingCrocodile, AStoredChoiceOutOfRangeShowsTheFirst) {
    // The valid choices are 0 to 2, so -1 and 3 lie just outside either end. Each value gets a
    // world of its own, so nothing carries over.
    for (int stored : {-1, 3, 99999}) {
        TestWorld world;
        world.prefs().setInt(Prefs::kCurrentPlayer, stored);
        world.openJson(kShore);
        world.frame();
        EXPECT_EQ(shown(world), (std::vector<bool>{true, false, false})) << stored;
    }
}

}  // namespace
}  // namespace mf
