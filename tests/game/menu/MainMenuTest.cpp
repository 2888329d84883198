// The shipped main menu driven through its buttons, as a player would.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Button.h"
#include "menu/GUIManager.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/Ui.h"
#include "support/TestWorld.h"

namespace mf {
namespace {

// Plays the shipped main menu through launches, settings, links, focus changes and level loading,
// and reads the results from panels, preferences, volume and the trace. toMainPanel and
// toLevelList bring a new world to a known screen, and samePrefs opens a second world on the first
// one's preference file to act as a restart. Set-up runs with the first frame, so a test opens the
// scene and runs a frame before it looks at anything. Expected web addresses come from
// settings.json through setting, which throws on a missing key, so the test fails there instead of
// comparing with nothing.
std::string setting(const std::string& key) {
    std::ifstream in(std::string(MF_CONTENT_DIR) + "/settings.json");
    return nlohmann::json::parse(in).at(key).get<std::string>();
}

CanvasMode canvasMode(TestWorld& world) {
    return world.component<CanvasComponent>("canvass").mode();
}

// Past the reward panel without claiming it, onto the main panel.
void toMainPanel(TestWorld& world) {
    world.open("MainMenu");
    world.frame();  // set-up runs before the first frame
    ASSERT_TRUE(world.click("CloseRewardPanel"));
    // As an ASSERT in a helper, this leaves only the helper when it fails; the calling test goes
    // on.
    ASSERT_TRUE(world.shown("mainPanel"));
}

void toLevelList(TestWorld& world) {
    toMainPanel(world);
    // Gives the level buttons time to come on, so that a test can press one as soon as the list is
    // open.
    world.advance(0.3);
    ASSERT_TRUE(world.click("play"));
    ASSERT_TRUE(world.click("selectBike"));
    ASSERT_TRUE(world.shown("daymode"));
}

// Only the preference file is shared. The later world starts with default options otherwise, so
// what it shows comes from stored values and not from the first world's state.
TestWorld::Options samePrefs(const TestWorld& earlier) {
    TestWorld::Options options;
    options.prefsFile = earlier.prefsPath();
    return options;
}

int countTraced(const TestWorld& world, const std::string& prefix) {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of the line, so text further
    // along does not count.
    for (const std::string& line : world.trace()) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

TEST(MainMenuSetUp, FirstLaunchOffersTheRewardWithSoundOnAndNoCoins) {
    TestWorld world;
    world.open("MainMenu");
    world.frame();  // set-up runs before the first frame
    EXPECT_TRUE(world.shown("RewardPanel"));
    EXPECT_FALSE(world.shown("mainPanel"));
    for (const char* hidden : {"bikePanel", "modepanel", "daymode", "loadPanel", "Crocodiles", "MenuCamera",
                               "settingPanel", "quitPanel"}) {
        EXPECT_FALSE(world.shown(hidden)) << hidden;
    }
    EXPECT_EQ(world.text("coin_collect"), "0");
    // Nothing was stored before this launch, so set-up itself wrote the 1.
    EXPECT_EQ(world.prefs().getInt("Sound"), 1);
    // The button on display is the one for the opposite setting: with sound on, mute is active and
    // sound is not.
    EXPECT_TRUE(world.object("mute").activeSelf());
    EXPECT_FALSE(world.object("sound").activeSelf());
    EXPECT_EQ(world.masterVolume(), 1.0f);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(canvasMode(world), CanvasMode::Overlay);
    // Showing the offer must not write the key; only a claim does.
    EXPECT_FALSE(world.prefs().hasKey("Reward"));
}

TEST(MainMenuSetUp, RewardIsClaimedOnceAndClosedAtEveryLaterLaunch) {
    TestWorld first;
    first.open("MainMenu");
    first.frame();  // set-up runs before the first frame
    ASSERT_TRUE(first.click("GetReward"));
    EXPECT_TRUE(first.object("CoinsSound").activeSelf());
    EXPECT_EQ(first.text("coin_collect"), "100");
    EXPECT_EQ(first.prefs().getInt("coin_collect"), 100);
    EXPECT_EQ(first.prefs().getInt("Reward"), 1);
    EXPECT_FALSE(first.shown("RewardPanel"));
    EXPECT_TRUE(first.shown("mainPanel"));
    EXPECT_FALSE(first.click("GetReward")) << "the claim button went with its panel";

    // The second round checks that a launch without a claim changes nothing: the panel stays
    // closed and the total stays at 100.
    for (int launch = 0; launch < 2; ++launch) {
        TestWorld later(samePrefs(first));
        later.open("MainMenu");
        later.frame();  // set-up runs before the first frame
        EXPECT_FALSE(later.shown("RewardPanel"));
        EXPECT_TRUE(later.shown("mainPanel"));
        EXPECT_EQ(later.text("coin_collect"), "100");
        EXPECT_FALSE(later.click("GetReward"));
    }
}

// toMainPanel closes the panel with CloseRewardPanel, which stores no claim, so the next launch
// offers the reward again.
TEST(MainMenuSetUp, RewardClosedWithoutClaimingIsOfferedAgain) {
    TestWorld first;
    toMainPanel(first);
    EXPECT_EQ(first.text("coin_collect"), "0");
    EXPECT_FALSE(first.object("CoinsSound").activeSelf());

    TestWorld later(samePrefs(first));
    later.open("MainMenu");
    later.frame();  // set-up runs before the first frame
    EXPECT_TRUE(later.shown("RewardPanel"));
    EXPECT_FALSE(later.shown("mainPanel"));
}

TEST(MainMenuSetUp, StoredCoinsAndOutOfRangeRewardAreShownAsStored) {
    TestWorld first;
    // This world never opens a scene; it only puts values in the preference file for the next one
    // to read.
    first.prefs().setInt("coin_collect", 400);
    first.prefs().setInt("Reward", 2);  // anything but 1 counts as not taken
    TestWorld later(samePrefs(first));
    later.open("MainMenu");
    later.frame();  // set-up runs before the first frame
    EXPECT_EQ(later.text("coin_collect"), "400");
    EXPECT_TRUE(later.shown("RewardPanel"));
    ASSERT_TRUE(later.click("GetReward"));
    // The claim adds 100 to the stored 400 and replaces the odd 2 with 1, so later launches count
    // the reward as taken.
    EXPECT_EQ(later.text("coin_collect"), "500");
    EXPECT_EQ(later.prefs().getInt("Reward"), 1);
}

TEST(MainMenuSetUp, ARewardOnATotalAtTheTopOfTheRangeStopsThere) {
    TestWorld first;
    // The total starts at 2147483597, so adding 100 would pass the int32 limit by 50. The sum has
    // to stop at 2147483647 and not wrap to a negative number.
    first.prefs().setInt("coin_collect", INT32_MAX - 50);
    TestWorld later(samePrefs(first));
    later.open("MainMenu");
    later.frame();
    ASSERT_TRUE(later.click("GetReward"));
    EXPECT_EQ(later.prefs().getInt("coin_collect"), INT32_MAX);
    EXPECT_EQ(later.text("coin_collect"), std::to_string(INT32_MAX));
}

TEST(MainMenuSound, SwitchHoldsAcrossRestarts) {
    struct Step {
        const char* press;
        int stored;
        float volume;
        // Whether the "sound" object is active; "mute" must be the opposite.
        bool soundOnShown;
    };
    const std::vector<Step> steps{{"soundOff", 0, 0.0f, true}, {"soundOn", 1, 1.0f, false}};
    for (const Step& step : steps) {
        TestWorld first;
        toMainPanel(first);
        ASSERT_TRUE(first.click("openSetting"));
        // A new world starts with the sound on and only the mute button showing, so the sound has
        // to go off before soundOn can be pressed.
        if (std::string(step.press) == "soundOn") {
            ASSERT_TRUE(first.click("soundOff"));
        }
        ASSERT_TRUE(first.click(step.press)) << step.press;
        // The same four checks run on both worlds, so the restart has to bring back exactly what
        // the press left.
        auto check = [&](TestWorld& world, const char* when) {
            EXPECT_EQ(world.prefs().getInt("Sound"), step.stored) << step.press << when;
            EXPECT_EQ(world.masterVolume(), step.volume) << step.press << when;
            EXPECT_EQ(world.object("sound").activeSelf(), step.soundOnShown) << step.press << when;
            EXPECT_EQ(world.object("mute").activeSelf(), !step.soundOnShown) << step.press << when;
        };
        check(first, " at once");
        TestWorld again(samePrefs(first));
        again.open("MainMenu");
        again.frame();  // set-up runs before the first frame
        check(again, " after a restart");
    }
}

TEST(MainMenuSound, OutOfRangeValueLeavesVolumeAndButtonsAlone) {
    TestWorld first;
    first.prefs().setInt("Sound", 7);
    TestWorld later(samePrefs(first));
    later.open("MainMenu");
    later.frame();  // set-up runs before the first frame
    // Set-up acts on the value but does not correct it: 7 is neither 0 nor 1, and it stays stored
    // until a button is pressed.
    EXPECT_EQ(later.prefs().getInt("Sound"), 7);
    EXPECT_EQ(later.masterVolume(), 1.0f);
    // Both buttons stay as the scene has them, so either press repairs the value.
    ASSERT_TRUE(later.click("CloseRewardPanel"));
    ASSERT_TRUE(later.click("openSetting"));
    ASSERT_TRUE(later.click("soundOff"));
    EXPECT_EQ(later.prefs().getInt("Sound"), 0);
    EXPECT_EQ(later.masterVolume(), 0.0f);
}

TEST(MainMenuPanels, SettingsAndQuitOverlayTheMainPanel) {
    struct Overlay {
        const char* open;
        const char* panel;
        const char* close;
    };
    for (const Overlay& overlay : {Overlay{"openSetting", "settingPanel", "closeSetting"},
                                   Overlay{"quit", "quitPanel", "closeQuit"}}) {
        TestWorld world;
        toMainPanel(world);
        ASSERT_TRUE(world.click(overlay.open)) << overlay.open;
        EXPECT_TRUE(world.shown(overlay.panel)) << overlay.open;
        // The opened panel takes the main panel's place, so closing it has to bring the main panel
        // back.
        EXPECT_FALSE(world.shown("mainPanel")) << overlay.open;
        ASSERT_TRUE(world.click(overlay.close)) << overlay.close;
        EXPECT_FALSE(world.shown(overlay.panel)) << overlay.close;
        EXPECT_TRUE(world.shown("mainPanel")) << overlay.close;
        // Opening and closing the quit dialog must not end the app; that takes quitGame.
        EXPECT_FALSE(world.quitRequested());
    }
}

TEST(MainMenuPanels, LeavingFromTheQuitDialogEndsTheApp) {
    TestWorld world;
    toMainPanel(world);
    // Pressed before the dialog is open, the click finds no visible button and returns false.
    EXPECT_FALSE(world.click("quitGame")) << "only the quit dialog offers it";
    ASSERT_TRUE(world.click("quit"));
    ASSERT_TRUE(world.click("quitGame"));
    EXPECT_TRUE(world.quitRequested());
    EXPECT_TRUE(world.traced("quit"));
}

TEST(MainMenuLinks, OpenOnlyWithANetwork) {
    struct Link {
        const char* op;
        const char* settingKey;
    };
    const std::vector<Link> links{
        {"rateUs", "storeUrl"}, {"privacy", "privacyUrl"}, {"moreGames", "developerUrl"}};
    for (bool online : {true, false}) {
        for (const Link& link : links) {
            TestWorld::Options options;
            options.online = online;
            TestWorld world(options);
            toMainPanel(world);
            // The button works with or without a network; offline the press succeeds and just
            // opens nothing.
            ASSERT_TRUE(world.click(link.op)) << link.op;
            EXPECT_EQ(world.traced("open-url " + setting(link.settingKey)), online)
                << link.op << " online " << online;
            // Counting by prefix also catches an unexpected address: online there is exactly one
            // line, offline none.
            EXPECT_EQ(countTraced(world, "open-url "), online ? 1 : 0) << link.op;
        }
    }
}

TEST(MainMenuFocus, LosingFocusFreezesTheMenuAndPausesAudio) {
    TestWorld world;
    world.open("MainMenu");
    world.frame();  // set-up runs before the first frame
    world.focus(false);
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(world.audioPaused());
    // One second is well past the delay of the level buttons, but at time scale 0 no game time
    // passes.
    world.advance(1.0);
    EXPECT_FALSE(world.object("Level1").activeSelf()) << "the level buttons wait for game time";

    world.focus(true);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(world.audioPaused());
    EXPECT_EQ(world.masterVolume(), 1.0f) << "pausing is not the sound setting";
    EXPECT_EQ(world.prefs().getInt("Sound"), 1);
    // The buttons still need their full delay here, because the second spent without focus did not
    // count towards it.
    world.advance(0.31);
    EXPECT_TRUE(world.object("Level1").activeSelf());
}

// The two checks bracket the delay: at 0.25 s every button is still off, and at 0.35 s every one
// is on.
TEST(MainMenuLevels, EveryLevelButtonIsShownAfterAThirdOfASecond) {
    TestWorld world;
    world.open("MainMenu");
    world.frame();  // set-up runs before the first frame
    world.advance(0.25);
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(world.object("Level" + std::to_string(n)).activeSelf()) << n;
    world.advance(0.1);
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(world.object("Level" + std::to_string(n)).activeSelf()) << n;
}

TEST(MainMenuLevels, ButtonsCarryTheNumbersOneToTwentyFiveInListOrder) {
    TestWorld world;
    toLevelList(world);
    const GUIManager& manager = world.component<GUIManager>("MenuManager");
    ASSERT_EQ(manager.levels.size(), 25);
    // Level numbers start at 1 and list indices at 0, so index 0 carries level 1 and index 24
    // carries level 25. The label, the argument and the position must agree, or a player would
    // load a different level from the one pressed.
    for (int32_t k = 0; k < manager.levels.size(); ++k) {
        const Button& button = manager.levels.at(k).get<Button>();
        EXPECT_EQ(button.op(), "selectLevel") << k;
        EXPECT_EQ(button.arg(), std::optional<int32_t>(k + 1)) << k;
        EXPECT_EQ(button.label(), std::to_string(k + 1)) << k;
        EXPECT_TRUE(button.target().sameAs(world.object("MenuManager"))) << k;
    }
    // These are the numbers just outside the range; no button carries them, so the click returns
    // false.
    for (int missing : {0, 26}) EXPECT_FALSE(world.click("selectLevel", missing)) << missing;
    ASSERT_TRUE(world.click("selectLevel", 25));
    EXPECT_EQ(world.prefs().getInt("levelNumber"), 25);
}

// Follows the scene switch that the loading routine asks for; the time it happened at.
std::optional<double> gamePlayLoadedWithin(TestWorld& world, double seconds) {
    // The limit is in app time, which moves on with each frame; an empty result means the scene
    // did not change in time.
    const double until = world.appTime() + seconds;
    while (world.appTime() < until) {
        world.frame();
        // Looking after each single frame gives the time of the first frame on which the new scene
        // is seen.
        if (world.scene() == "GamePlay") return world.appTime();
    }
    return std::nullopt;
}

// The loading wait runs on game time, so losing the focus stretches it by as long as the focus was
// away.
TEST(MainMenuLevels, ChosenLevelLoadsTheGameAfterTheLoadingWait) {
    struct Case {
        const char* what;
        double focusLostAfter;  // seconds into the wait; negative: never
        double focusLostFor;
    };
    for (const Case& c :
         {Case{"with the focus kept", -1.0, 0.0}, Case{"with the focus lost for 3 s", 1.0, 3.0}}) {
        TestWorld world;
        toLevelList(world);
        ASSERT_TRUE(world.click("selectLevel", 7));
        const double pressed = world.appTime();
        EXPECT_EQ(world.prefs().getInt("levelNumber"), 7) << c.what;
        EXPECT_FALSE(world.shown("daymode")) << c.what;
        EXPECT_TRUE(world.shown("loadPanel")) << c.what;
        if (c.focusLostAfter >= 0.0) {
            world.advance(c.focusLostAfter);
            world.focus(false);
            world.advance(c.focusLostFor);
            world.focus(true);
        }
        // With the focus kept, the scene is due 4.8 s after the press; with 3 s lost, 7.8 s after
        // it.
        const double due = pressed + 4.8 + c.focusLostFor;
        // Stops 0.05 s short of the due time, whatever has passed already: 4.75 s with the focus
        // kept, or 3.75 s after the 1 s and 3 s of the other case.
        world.advance(due - 0.05 - world.appTime());
        EXPECT_EQ(world.scene(), "MainMenu") << c.what;
        EXPECT_TRUE(world.shown("loadPanel")) << c.what;
        auto loaded = gamePlayLoadedWithin(world, 1.0);
        ASSERT_TRUE(loaded) << c.what;
        // The small tolerance absorbs rounding in the summed frame times.
        EXPECT_GE(*loaded, due - 1e-6) << c.what;
        // The load must be asked for once, not again on later frames.
        EXPECT_EQ(countTraced(world, "scene GamePlay"), 1) << c.what;
    }
}

}  // namespace
}  // namespace mf
