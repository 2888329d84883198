/*
 * Puts a crocodile in contact with prey, water, a finish and deadly volumes, and checks the flags,
 * panels, counts, events and coins that follow. A contact with prey runs the eating steps of its
 * kind; kEatingSeconds later a removal lowers the count, and a check after that wins the level if
 * the count is zero. Most tests open a one-level scene with play, deliver contacts by hand with
 * touch, and use until to look just before and just after a timed change. The ThirdPersonCharacter
 * flags are static, so they outlive a TestWorld until the next scene opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HuntFixture.h"
#include "TestWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "gameplay/timecontrol.h"
#include "hunting/PlayerCollision.h"
#include "hunting/PreyKinds.h"
#include "hunting/StartEnemies.h"
#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

using testing::huntScene;
using testing::prey;
using testing::preyCount;
using TPC = ThirdPersonCharacter;
using enum EatStep;

// The gameplay scene on a fixture level, started with the start button, crocodile 0.
class HuntTest : public ::testing::Test {
protected:
    // Both prefs are written before the scene opens, so the level and the crocodile are already
    // chosen when it starts. The short advance comes before the click on the start button, and the
    // extra frame lets the started level settle before a test reads it. A failed ASSERT_TRUE
    // returns from play alone, not from the calling test.
    void play(int level, const std::string& levelChildren) {
        world.prefs().setInt("levelNumber", level);
        world.prefs().setInt("CurrentPlayer", 0);
        world.openJson(huntScene(levelChildren));
        world.advance(0.1);
        ASSERT_TRUE(world.click("lvlStart"));
        world.frame();
    }
    PlayerCollision& collision() { return world.component<PlayerCollision>("Croc0"); }
    // Calls the contact handler directly instead of moving the crocodile, so prey can stand 20
    // units away and the contact falls at an exactly known app time.
    void touch(const std::string& id) { collision().onTriggerEnter(world.object(id)); }
    // Advances to `seconds` after `from` (app time).
    void until(double from, double seconds) { world.advance(from + seconds - world.appTime()); }
    // The carried models are children of the crocodile's model, found by index, so `child` must
    // match the carriedChild of the kind being eaten.
    bool carried(int child) { return world.object("Croc0.Model").child(child).activeSelf(); }

    TestWorld world;
};

// Runs once for each row of kPreyKinds, so a new kind is covered as soon as it is in the table,
// provided it has a prefab under prey/ named like its tag.
class PreyKindTest : public HuntTest, public ::testing::WithParamInterface<PreyKind> {};

TEST_P(PreyKindTest, EatingTheLastPreyRunsTheSequenceAndWinsOnTime) {
    const PreyKind& kind = GetParam();
    play(4, preyCount(R"("Prey")") + "," + prey(kind.tag, "Prey", "[20, 0, 20]"));
    ASSERT_TRUE(world.shown("Controls"));
    ASSERT_EQ(world.text("RemainEnemies"), "1");

    // The time is taken before the contact because the later deadlines are measured from it.
    // Without a frame in between, the checks up to the flag show what the handler does at once.
    double contact = world.appTime();
    touch("Prey.Volume");
    EXPECT_FALSE(world.object("Prey").valid());
    EXPECT_TRUE(carried(kind.carriedChild));
    EXPECT_FALSE(world.shown("Controls"));
    EXPECT_FALSE(world.shown("AttackBtn"));
    EXPECT_TRUE(world.shown("DummyPanel"));
    EXPECT_TRUE(*kind.flag);
    // The flag is set during the contact, but the animation is only checked after a frame has
    // passed.
    world.frame();
    EXPECT_EQ(world.component<ModelAnimator>("Croc0.Model").playing(), "Take 001_4");

    // The removal is due at kEatingSeconds. Time moves in whole frames, so the test looks 0.05 s
    // before and 0.03 s after instead of at the exact moment.
    until(contact, PlayerCollision::kEatingSeconds - 0.05);
    EXPECT_TRUE(*kind.flag);
    EXPECT_EQ(world.text("RemainEnemies"), "1");
    until(contact, PlayerCollision::kEatingSeconds + 0.03);
    EXPECT_FALSE(*kind.flag);
    EXPECT_FALSE(carried(kind.carriedChild));
    EXPECT_TRUE(world.shown("AttackBtn"));
    EXPECT_FALSE(world.shown("DummyPanel"));
    EXPECT_EQ(StartEnemies::EnemyCount, 0);
    EXPECT_EQ(world.text("RemainEnemies"), "0");
    // With a checkDelay of 0, as hiphop has, the win check falls together with the removal, so the
    // controls may already be hidden again and the sound shown. Only kinds with a delay have a gap
    // in which the controls are back and nothing is won yet.
    if (kind.checkDelay > 0) {
        EXPECT_TRUE(world.shown("Controls"));
        EXPECT_FALSE(world.shown("CompleteSound"));
    }

    // The win check comes checkDelay after the removal, and the menu 2 s after the check. For
    // zebra, with a delay of 1, the menu is due at kEatingSeconds + 3.
    double check = contact + PlayerCollision::kEatingSeconds + kind.checkDelay;
    until(check, 0.05);
    EXPECT_TRUE(world.shown("CompleteSound"));
    EXPECT_FALSE(world.shown("Controls"));
    EXPECT_FALSE(world.shown("MiniMap"));
    until(check, 1.95);
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    until(check, 2.05);
    EXPECT_TRUE(world.shown("LevelCompleteMenu"));
    // A won level pays 300 coins. The event is counted rather than just looked for, so a second
    // award would fail the test.
    EXPECT_EQ(world.prefs().getInt("coin_collect"), 300);
    EXPECT_EQ(std::count(world.events().begin(), world.events().end(), "LevelComplete4"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreyKindTest, ::testing::ValuesIn(kPreyKinds),
                         [](const ::testing::TestParamInfo<PreyKind>& info) {
                             // The tag becomes part of the test name, so it must be unique and
                             // hold only characters GoogleTest accepts there: letters, digits and
                             // underscores.
                             return std::string(info.param.tag);
                         });

TEST_F(HuntTest, TwoPreyInTheJawsAtOnceAreCountedAtTheirOwnRemovals) {
    play(4, preyCount(R"("Z", "C")") + "," + prey("zebra", "Z", "[20, 0, 20]") + "," +
                prey("cow", "C", "[-20, 0, 20]"));
    double first = world.appTime();
    touch("Z.Volume");
    // The second contact comes 1 s into the first meal, so the two removals also fall 1 s apart
    // and each can be seen alone.
    until(first, 1.0);
    double second = world.appTime();
    touch("C.Volume");
    // 3 is the zebra's carried model and 10 the cow's. Separate slots and separate flags let the
    // first removal clear one meal and leave the other as it was.
    EXPECT_TRUE(carried(3));
    EXPECT_TRUE(carried(10));
    EXPECT_TRUE(TPC::zebra && TPC::cow);

    until(first, PlayerCollision::kEatingSeconds + 0.03);
    EXPECT_FALSE(TPC::zebra);
    EXPECT_TRUE(TPC::cow);
    EXPECT_FALSE(carried(3));
    EXPECT_TRUE(carried(10));
    EXPECT_TRUE(world.shown("Controls"));  // back while the cow is still being eaten
    EXPECT_TRUE(world.shown("AttackBtn"));
    EXPECT_EQ(world.text("RemainEnemies"), "1");

    until(second, PlayerCollision::kEatingSeconds + 0.03);
    EXPECT_FALSE(TPC::cow);
    EXPECT_EQ(world.text("RemainEnemies"), "0");
    // The deadline counts from the second contact: it is the cow's removal that brings the count
    // to 0, so the zebra's earlier one cannot win the level.
    until(second, PlayerCollision::kEatingSeconds + 3.1);
    EXPECT_TRUE(world.shown("LevelCompleteMenu"));
}

// Trace lines of the eat-more prompt (its showing, hiding and texts), in order.
std::vector<std::string> promptLines(const TestWorld& world) {
    std::vector<std::string> lines;
    for (const std::string& line : world.trace()) {
        // The space before the name ties the match to the object that follows the verb, as in
        // "show EatMorePanel", and keeps out longer ids that merely end in the same word.
        if (line.find(" EatMorePanel") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

struct PromptCase {
    int level;
    bool prompts;
};

class EatMoreTest : public HuntTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(EatMoreTest, TheEatMoreTextOnlyInLevelsTwoAndThree) {
    // Three goats give two removals that leave prey behind, 2 and then 1, and a last one that
    // leaves none. The same scene serves levels with and without prompts, so the level number is
    // the only difference.
    const PromptCase& c = GetParam();
    play(c.level, preyCount(R"("A", "B", "C")") + "," + prey("goat", "A", "[20, 0, 20]") + "," +
                      prey("goat", "B", "[-20, 0, 20]") + "," + prey("goat", "C", "[20, 0, -20]"));
    ASSERT_FALSE(world.shown("EatMorePanel"));
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"A.Volume", "Eat 2 more"}, {"B.Volume", "Eat 1 more"}}) {
        double contact = world.appTime();
        touch(id);
        until(contact, PlayerCollision::kEatingSeconds + 0.03);
        EXPECT_EQ(world.shown("EatMorePanel"), c.prompts) << text;
        EXPECT_EQ(world.text("EatMorePanel"), c.prompts ? text : "") << text;
        // A prompt stays for 2 s after the removal, so it must still be up at 1.95 and gone at
        // 2.05. Where the level has no prompts, both looks find it hidden.
        until(contact, PlayerCollision::kEatingSeconds + 1.95);
        EXPECT_EQ(world.shown("EatMorePanel"), c.prompts) << text;
        until(contact, PlayerCollision::kEatingSeconds + 2.05);
        EXPECT_FALSE(world.shown("EatMorePanel")) << text;
    }
    // The last prey leaves 0: no text and no prompt.
    const auto before = promptLines(world);
    // Comparing the whole trace before and after the last meal also catches a prompt that was
    // shown and hidden again between two looks, which a check of the panel's final state would
    // miss.
    double last = world.appTime();
    touch("C.Volume");
    until(last, PlayerCollision::kEatingSeconds + 2.05);
    EXPECT_EQ(promptLines(world), before);
    EXPECT_EQ(before.empty(), !c.prompts);
}

INSTANTIATE_TEST_SUITE_P(Levels, EatMoreTest,
                         ::testing::Values(PromptCase{2, true}, PromptCase{3, true}, PromptCase{4, false},
                                           PromptCase{7, false}, PromptCase{12, false}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                             // The level number alone is enough to tell the cases apart, so each
                             // level may appear only once in the list.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(HuntTest, TheSecondPromptOfLevelThreeShowsAfterTheFirstWasHidden) {
    play(3, preyCount(R"("A", "B", "C")") + "," + prey("zebra", "A", "[20, 0, 20]") + "," +
                prey("cow", "B", "[-20, 0, 20]") + "," + prey("goat", "C", "[20, 0, -20]"));
    double first = world.appTime();
    touch("A.Volume");
    // 2.5 s after the first removal is past the prompt's 2 s, so the second contact starts with
    // the panel hidden. The expected trace is then two full rounds of show, text, hide, with the
    // panel shown before its text is set.
    until(first, PlayerCollision::kEatingSeconds + 2.5);
    ASSERT_FALSE(world.shown("EatMorePanel"));
    double second = world.appTime();
    touch("B.Volume");
    until(second, PlayerCollision::kEatingSeconds + 0.03);
    EXPECT_TRUE(world.shown("EatMorePanel"));
    EXPECT_EQ(world.text("EatMorePanel"), "Eat 1 more");
    until(second, PlayerCollision::kEatingSeconds + 2.05);
    EXPECT_EQ(promptLines(world),
              (std::vector<std::string>{"show EatMorePanel", "text EatMorePanel \"Eat 2 more\"",
                                        "hide EatMorePanel", "show EatMorePanel",
                                        "text EatMorePanel \"Eat 1 more\"", "hide EatMorePanel"}));
}

TEST_F(HuntTest, APromptLeftWhenTheCountReachesZeroWithinTwoSeconds) {
    play(2, preyCount(R"("A", "B")") + "," + prey("chicken", "A", "[20, 0, 20]") + "," +
                prey("chicken", "B", "[-20, 0, 20]"));
    double start = world.appTime();
    touch("A.Volume");
    // The contacts are 1 s apart, so the count reaches 0 just 1 s after the first removal, while
    // the prompt from that removal is still up. The test pins that the panel then stays, with no
    // hide in the trace even 5 s after that removal.
    until(start, 1.0);
    touch("B.Volume");
    until(start, PlayerCollision::kEatingSeconds + 0.03);
    EXPECT_TRUE(world.shown("EatMorePanel"));
    EXPECT_EQ(world.text("EatMorePanel"), "Eat 1 more");
    until(start, PlayerCollision::kEatingSeconds + 5.0);
    EXPECT_EQ(StartEnemies::EnemyCount, 0);
    EXPECT_TRUE(world.shown("EatMorePanel"));
    EXPECT_FALSE(world.traced("hide EatMorePanel"));
}

TEST_F(HuntTest, AnEmptyPreyListIsWonAtTheFinishSevenSecondsLater) {
    // The empty list starts the count at 0, so the finish can win without a meal. Its tag has to
    // keep this exact spelling, since tags that differ by a blank or a capital are ignored.
    play(4, preyCount("") + R"(, { "id": "Goal", "tag": "Finsish" })");
    EXPECT_EQ(world.text("TotalEnemies"), "0");
    EXPECT_EQ(world.text("RemainEnemies"), "0");
    double contact = world.appTime();
    touch("Goal");
    EXPECT_TRUE(world.component<Body>("Croc0").kinematic());
    EXPECT_TRUE(world.shown("CompSound"));
    EXPECT_FALSE(world.shown("Controls"));
    // Counted from the contact, the fade comes at 2 s, the complete sound at 5 s and the menu with
    // the coins at 7 s. Each pair of looks brackets one of these moments by 0.05 s.
    until(contact, 1.95);
    EXPECT_FALSE(world.shown("FadePanel"));
    until(contact, 2.05);
    EXPECT_TRUE(world.shown("FadePanel"));
    until(contact, 4.95);
    EXPECT_FALSE(world.shown("CompleteSound"));
    until(contact, 5.05);
    EXPECT_TRUE(world.shown("CompleteSound"));
    until(contact, 6.95);
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    until(contact, 7.05);
    EXPECT_TRUE(world.shown("LevelCompleteMenu"));
    EXPECT_EQ(world.prefs().getInt("coin_collect"), 300);
}

TEST_F(HuntTest, TheFinishWithPreyLeftFreezesWithoutAWin) {
    play(4, preyCount(R"("P")") + "," + prey("cow", "P", "[20, 0, 20]") +
                R"(, { "id": "Goal", "tag": "Finsish" })");
    double contact = world.appTime();
    touch("Goal");
    // A win at the finish would show its menu at 7 s, so by 9 s it would be visible. The crocodile
    // is still frozen and the fade still up, because only the win depends on the count.
    until(contact, 9.0);
    EXPECT_TRUE(world.component<Body>("Croc0").kinematic());
    EXPECT_FALSE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("FadePanel"));
    EXPECT_FALSE(world.shown("CompleteSound"));
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    EXPECT_EQ(world.prefs().getInt("coin_collect"), 0);
}

TEST_F(HuntTest, ADeadlyVolumeFreezesFadesAndFailsTheLevelAtFourSeconds) {
    play(4, preyCount(R"("P")") + "," + prey("cow", "P", "[20, 0, 20]") +
                R"(, { "id": "Pit", "tag": "GameOver" })");
    double contact = world.appTime();
    touch("Pit");
    EXPECT_TRUE(world.component<Body>("Croc0").kinematic());
    EXPECT_FALSE(world.shown("Controls"));
    EXPECT_TRUE(world.shown("FailSound"));
    // The fade is shown from 2 s to 4 s, when the fail panel takes its place.
    until(contact, 1.95);
    EXPECT_FALSE(world.shown("FadePanel"));
    until(contact, 2.05);
    EXPECT_TRUE(world.shown("FadePanel"));
    until(contact, 3.95);
    EXPECT_TRUE(world.shown("FadePanel"));
    EXPECT_FALSE(world.shown("FailPanel"));
    until(contact, 4.05);
    EXPECT_FALSE(world.shown("FadePanel"));
    EXPECT_TRUE(world.shown("FailPanel"));
    EXPECT_EQ(world.events(), (std::vector<std::string>{"LevelStart4", "LevelFail4"}));
    // Another 4 s confirms that the failure does not wear off: the body stays kinematic and the
    // controls stay hidden until the player chooses to restart.
    until(contact, 8.0);
    EXPECT_TRUE(world.component<Body>("Croc0").kinematic());
    EXPECT_FALSE(world.shown("Controls"));
    ASSERT_TRUE(world.click("OnRestartClick")) << "the failure offers a new attempt";
    EXPECT_TRUE(world.shown("FailPanelHome"));
}

// The level timer runs out `timeout` seconds after the contact with the last prey (which
// completes the level 6.15 s after it): a timeout before the contact fails the level, one
// after it cannot. An attempt ends one way, and pays for a win only.
class LastMealTest : public HuntTest, public ::testing::WithParamInterface<float> {};

TEST_P(LastMealTest, TheLastMealAndATimeoutEndTheAttemptOneWay) {
    // For 2.5 the level lasts 3.0 / 0.9 = 3.33 s, and its last tenth starts 3.0 s in, well before
    // a win at 6.15 s. For -0.7 it lasts 0.5 / 0.9 = 0.56 s and the last tenth starts at 0.5 s;
    // the wait of 0.5 + 0.7 = 1.2 s then puts the contact after the timeout.
    const float timeout = GetParam();
    play(4, preyCount(R"("P")") + "," + prey("goat", "P", "[20, 0, 20]"));
    // The bar empties when a tenth of the time is left; the next frame times out.
    timecontrol::instance.get().timeofEach = (std::max(timeout, 0.0f) + 0.5f) / 0.9f;
    if (timeout < 0) until(world.appTime(), 0.5f - timeout);
    double contact = world.appTime();
    touch("P.Volume");
    until(contact, 9.0);
    const bool won = timeout > 0;
    EXPECT_EQ(world.shown("LevelCompleteMenu"), won);
    EXPECT_EQ(world.shown("FailPanel"), !won);
    EXPECT_EQ(world.prefs().getInt("coin_collect"), won ? 300 : 0);
    // The full event list is compared, so a level that ended both ways, or twice the same way,
    // would fail even if the right panel were on top.
    EXPECT_EQ(world.events(),
              (std::vector<std::string>{"LevelStart4", won ? "LevelComplete4" : "LevelFail4"}));
}

INSTANTIATE_TEST_SUITE_P(Timeouts, LastMealTest, ::testing::Values(2.5f, -0.7f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(info.param > 0 ? "DuringTheMeal" : "BeforeTheContact");
                         });

TEST_F(HuntTest, ACountDrivenBelowZeroStopsTheWin) {
    // The list holds one prey but the level has two to eat.
    play(4, preyCount(R"("A")") + "," + prey("horse", "A", "[20, 0, 20]") + "," +
                prey("stag", "B", "[-20, 0, 20]") + R"(, { "id": "Goal", "tag": "Finsish" })");
    double start = world.appTime();
    touch("A.Volume");
    until(start, 0.5);
    touch("B.Volume");
    // The removals come at kEatingSeconds and half a second later, so at 0.6 the count has gone
    // from 1 through 0 to -1. A win needs exactly 0, which neither the later checks nor the finish
    // finds.
    until(start, PlayerCollision::kEatingSeconds + 0.6);
    EXPECT_EQ(world.text("RemainEnemies"), "-1");
    until(start, PlayerCollision::kEatingSeconds + 4.0);
    EXPECT_FALSE(world.shown("CompleteSound"));
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    double finish = world.appTime();
    touch("Goal");
    // 8 s is longer than the 7 s a win at the finish takes, so the missing menu is not just a late
    // one.
    until(finish, 8.0);
    EXPECT_FALSE(world.shown("LevelCompleteMenu"));
    EXPECT_EQ(world.prefs().getInt("coin_collect"), 0);
}

TEST_F(HuntTest, TwoChecksThatBothFindZeroAwardTheCoinsOnce) {
    play(4, preyCount(R"("A", "B")") + "," + prey("tabi", "A", "[20, 0, 20]") + "," +
                prey("swimmer", "B", "[-20, 0, 20]"));
    // Starting from 50 shows that the award is added to the stored coins: 50 + 300 = 350. A second
    // award would give 650, and one that overwrote the total 300.
    world.prefs().setInt("coin_collect", 50);
    double start = world.appTime();
    touch("A.Volume");
    until(start, 0.5);
    // Half a second between the contacts brings the count to 0 before the first meal's check has
    // run, so that check and the second meal's both find 0.
    touch("B.Volume");
    until(start, PlayerCollision::kEatingSeconds + 4.0);
    EXPECT_TRUE(world.shown("LevelCompleteMenu"));
    EXPECT_EQ(world.prefs().getInt("coin_collect"), 350);
    EXPECT_EQ(std::count(world.events().begin(), world.events().end(), "LevelComplete4"), 1);
}

TEST_F(HuntTest, WalkingIntoThePreyEatsThemAndWinsOnce) {
    play(4, preyCount(R"("P1", "P2")") + "," + prey("chicken", "P1", "[0, 0, 4]") + "," +
                prey("goat", "P2", "[0, 0, 9]"));
    // Here the contacts come from walking through the colliders rather than from touch. The prey
    // stand 4 and 9 units straight ahead, so holding the stick forward reaches both in turn.
    world.stick(0, 1);
    double end = world.appTime() + 40.0;
    std::vector<std::string> remaining;
    // The time limit ends the loop if the crocodile gets stuck. Only changes of the text are
    // stored, so the list must read 2, 1, 0: a skipped or doubled count would show up as a
    // different sequence.
    while (world.appTime() < end && !world.shown("LevelCompleteMenu")) {
        world.frame();
        std::string left = world.text("RemainEnemies");
        if (remaining.empty() || remaining.back() != left) remaining.push_back(left);
    }
    ASSERT_TRUE(world.shown("LevelCompleteMenu"));
    EXPECT_EQ(remaining, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_FALSE(world.object("P1").valid());
    EXPECT_FALSE(world.object("P2").valid());
    EXPECT_TRUE(world.traced("hide P1.Volume"));
    EXPECT_TRUE(world.traced("hide P2.Volume"));
    EXPECT_TRUE(world.traced("show CompleteSound"));
    // These 3 s leave time for a late second award, which the event count and the coins would both
    // reveal.
    world.advance(3.0);
    EXPECT_EQ(std::count(world.events().begin(), world.events().end(), "LevelComplete4"), 1);
    EXPECT_EQ(world.prefs().getInt("coin_collect"), 300);
    EXPECT_EQ(world.text("CoinText"), "300");
}

// Only the contact rules, on a crocodile without the gameplay controllers.
const char* kContactScene = R"({ "scene": "Contacts", "objects": [
  { "id": "Controls" }, { "id": "Attack" }, { "id": "Dummy", "active": false },
  { "id": "Croc", "components": [ { "type": "PlayerCollision", "Controls": "Controls", "attackbtn": "Attack",
      "DummyPanel": "Dummy", "Enemies": ["Model"] } ],
    "children": [ { "id": "Model" } ] },
  { "id": "Water", "tag": "Swim" }, { "id": "Pond", "tag": "Swim" }, { "id": "Plain" }, { "id": "Odd", "tag": "Zebra" },
  { "id": "Spaced", "tag": "GameOver " }, { "id": "Lower", "tag": "swim" }, { "id": "Tagged", "tag": "Player" },
  { "id": "StillHerd", "components": [ { "type": "Habitat", "pace": 0 } ],
    "children": [ { "prefab": "prey/zebra", "id": "Elsewhere", "position": [50, 0, 50] } ] } ] })";

// Leaving a volume that is not water, or one of two pools, keeps the crocodile swimming.
TEST(Contacts, SwimHoldsWhileTheCrocodileIsInSomeWater) {
    TestWorld world;
    world.openJson(kContactScene);
    world.frame();
    auto& collision = world.component<PlayerCollision>("Croc");
    collision.onTriggerEnter(world.object("Water"));
    ASSERT_TRUE(TPC::Swim);
    // None of these exits may end the swim while the crocodile is in Water: three objects that are
    // not water, the volume of a prey, and Pond, a pool it never entered.
    for (const char* id : {"Plain", "Odd", "Tagged", "Elsewhere.Volume", "Pond"}) {
        collision.onTriggerExit(world.object(id));
        EXPECT_TRUE(TPC::Swim) << id;
    }
    collision.onTriggerEnter(world.object("Pond"));
    collision.onTriggerEnter(world.object("Water"));  // told twice, still one pool
    collision.onTriggerExit(world.object("Water"));
    EXPECT_TRUE(TPC::Swim) << "still in the pond";
    collision.onTriggerExit(world.object("Pond"));
    EXPECT_FALSE(TPC::Swim);
}

// Whatever the last attempt left, a level starts swimming exactly when it starts in water.
struct StartCase {
    // Becomes the test name through the name generator, so it must be unique and free of spaces.
    const char* name;
    bool carried;  // Swim as the previous attempt left it
    bool inWater;
};

class StartInWaterTest : public HuntTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartInWaterTest, SwimFollowsTheStartPosition) {
    const StartCase& c = GetParam();
    // Set before play, because the flag has to be left over when the scene opens. The pool is 6
    // units wide: at the origin it covers the start, and at 30, 30 it reaches no nearer than 27.
    TPC::Swim = c.carried;
    play(
        4,
        preyCount("") + R"(, { "id": "Pool", "tag": "Swim", "position": )" +
            (c.inWater ? "[0, 0, 0]" : "[30, 0, 30]") +
            R"(, "components": [ { "type": "Collider", "shape": "box", "size": [6, 2, 6], "trigger": true } ] })");
    world.advance(0.2);
    EXPECT_EQ(TPC::Swim, c.inWater);
    EXPECT_EQ(world.component<ModelAnimator>("Croc0.Model").playing(), c.inWater ? "swim_5" : "idleStand_0");
}

INSTANTIATE_TEST_SUITE_P(Starts, StartInWaterTest,
                         ::testing::Values(StartCase{"DryAfterSwimming", true, false},
                                           StartCase{"DryAfterWalking", false, false},
                                           StartCase{"WetAfterSwimming", true, true},
                                           StartCase{"WetAfterWalking", false, true}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(Contacts, UntaggedAndUnknownTagsChangeNothing) {
    TestWorld world;
    world.openJson(kContactScene);
    world.frame();
    auto& collision = world.component<PlayerCollision>("Croc");
    // An unchanged trace after 8 s, longer than the 7 s finish sequence, shows that no delayed
    // action was started either. The ids cover no tag, an unknown one, a trailing blank, a wrong
    // capital and a tag other rules use.
    const auto before = world.trace();
    for (const char* id : {"Plain", "Odd", "Spaced", "Lower", "Tagged"}) {
        collision.onTriggerEnter(world.object(id));
    }
    world.advance(8.0);
    EXPECT_EQ(world.trace(), before);
    EXPECT_FALSE(TPC::Swim);
    EXPECT_FALSE(TPC::anyPreyFlag());
    EXPECT_TRUE(world.shown("Controls"));
}

TEST(Contacts, EnteringTheSceneClearsEveryFlag) {
    // The flags are raised before any scene is open, as an attempt cut short would leave them.
    // Opening the scene must lower them, without a frame having run.
    TestWorld world;
    for (bool* flag : {&TPC::hiphop, &TPC::man1, &TPC::swimmer, &TPC::tabi, &TPC::zebra, &TPC::stag,
                       &TPC::horse, &TPC::chicken, &TPC::cow, &TPC::goat, &TPC::attack}) {
        *flag = true;
    }
    TPC::Swim = true;
    world.openJson(kContactScene);
    EXPECT_FALSE(TPC::anyPreyFlag());
    EXPECT_FALSE(TPC::attack);
    EXPECT_FALSE(TPC::Swim);
}

struct FailCase {
    const char* tag;
    const char* broken;         // the field left out, or "model" for a model without children
    std::vector<EatStep> done;  // the steps that ran before the failure
};

class FailingStepTest : public ::testing::TestWithParam<FailCase> {};

// Breaks one thing the eating steps need, then checks the effect of each step against `done`.
// Since kinds run their steps in different orders, the same missing field leaves different things
// done.
TEST_P(FailingStepTest, AFailingStepLeavesExactlyTheEarlierStepsDone) {
    const FailCase& c = GetParam();
    std::string fields;
    for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{
             {"Controls", "Controls"}, {"attackbtn", "Attack"}, {"DummyPanel", "Dummy"}}) {
        if (name != c.broken) fields += "\"" + name + "\": \"" + id + "\", ";
    }
    // Twelve carried-model slots, or none so that the carried-model step fails.
    std::string children;
    if (std::string(c.broken) != "model") {
        // The slots must reach the highest carriedChild, 11 for the goat, and all start inactive
        // so that one active child proves the carried-model step ran.
        for (int i = 0; i < 12; ++i) children += std::string(i ? ", " : "") + R"({ "active": false })";
    }
    std::string model = R"({ "id": "Model", "children": [)" + children + "] }";
    TestWorld world;
    world.allowErrors();
    world.openJson(R"({ "scene": "Failing", "objects": [
      { "id": "Controls" }, { "id": "Attack" }, { "id": "Dummy", "active": false },
      { "id": "Croc", "components": [ { "type": "PlayerCollision", )" +
                   fields + R"("Enemies": ["Model"] } ], "children": [ )" + model + R"( ] },
      { "prefab": "prey/)" +
                   c.tag + R"(", "id": "Prey", "position": [50, 0, 50] } ] })");
    world.frame();
    world.component<PlayerCollision>("Croc").onTriggerEnter(world.object("Prey.Volume"));
    auto did = [&](EatStep step) { return std::find(c.done.begin(), c.done.end(), step) != c.done.end(); };

    // Destroying the root takes its volume along, so valid() is asked first and activeSelf() only
    // for a volume that still exists.
    EXPECT_EQ(world.object("Prey.Volume").valid() && world.object("Prey.Volume").activeSelf(),
              !did(HideVolume));
    EXPECT_EQ(world.object("Prey").valid(), !did(DestroyRoot));
    // The root's own visibility can be read only while it exists. Of the cases below, just man1
    // without an attack button stops between hiding the root and destroying it.
    if (!did(DestroyRoot)) {
        EXPECT_EQ(world.object("Prey").activeSelf(), !did(HideRoot));
    }
    if (std::string(c.broken) != "model") {
        bool shownAny = false;
        for (int i = 0; i < 12; ++i) shownAny = shownAny || world.object("Model").child(i).activeSelf();
        EXPECT_EQ(shownAny, did(ShowCarried));
    }
    EXPECT_EQ(world.object("Controls").activeSelf(), !did(HideControls));
    EXPECT_EQ(world.object("Attack").activeSelf(), !did(HideAttackButton));
    EXPECT_EQ(world.object("Dummy").activeSelf(), did(ShowPlaceholder));
    EXPECT_FALSE(TPC::anyPreyFlag());  // F comes after every failing step here
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_NE(world.errors().front().find("PlayerCollision.OnTriggerEnter"), std::string::npos);
    // A removal that had been scheduled would run within this time and could bring the controls
    // back or log a second error.
    world.advance(PlayerCollision::kEatingSeconds + 1.0);  // no removal was scheduled
    EXPECT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.object("Controls").activeSelf(), !did(HideControls));
}

// Each list is the kind's own step order cut off at the failing step. The cow hides the attack
// button before it shows the placeholder and the horse does the reverse, so without a DummyPanel
// the cow's button is gone while the horse's remains.
INSTANTIATE_TEST_SUITE_P(
    Orders, FailingStepTest,
    ::testing::Values(
        FailCase{"zebra", "model", {HideVolume, DestroyRoot}},
        FailCase{"goat", "Controls", {HideVolume, DestroyRoot, ShowCarried}},
        FailCase{"cow", "DummyPanel", {HideVolume, DestroyRoot, ShowCarried, HideControls, HideAttackButton}},
        FailCase{"man1", "attackbtn", {HideVolume, HideRoot}},
        FailCase{"man1", "DummyPanel", {HideVolume, HideRoot, HideAttackButton, DestroyRoot}},
        FailCase{"man1", "model", {HideVolume, HideRoot, HideAttackButton, DestroyRoot, ShowPlaceholder}},
        FailCase{"stag", "model", {HideVolume, DestroyRoot, HideRoot}},
        FailCase{"stag", "attackbtn", {HideVolume, DestroyRoot, HideRoot, ShowCarried, HideControls}},
        FailCase{"horse", "DummyPanel", {HideVolume, DestroyRoot, ShowCarried, HideControls}},
        FailCase{
            "horse", "attackbtn", {HideVolume, DestroyRoot, ShowCarried, HideControls, ShowPlaceholder}}),
    [](const ::testing::TestParamInfo<FailCase>& info) {
        // The tag alone would repeat, as man1 appears three times, so the broken part is added,
        // giving names like man1_attackbtn.
        return std::string(info.param.tag) + "_" + info.param.broken;
    });

}  // namespace
}  // namespace mf
