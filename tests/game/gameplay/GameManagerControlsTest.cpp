/*
 * Checks the operations behind the on-screen buttons: attack, sound, pause and resume, and the
 * privacy page, along with what a lost focus does. The tests call GameManager by name on the
 * fixture scene and read shown objects, volume, time scale and the trace. Pause and lost focus
 * stop the level clock in different ways: a pause hides objects and leaves the time scale at 1,
 * while a lost focus sets it to 0.
 */
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "platform/Body.h"
#include "platform/Ui.h"

namespace mf::test {
namespace {

using GameManagerControlsTest = GameplayWorld;

TEST_F(GameManagerControlsTest, TheFirstAttackPressClearsTheFlagEvenAfterASecondPress) {
    enterFixture(3);
    world.call("GameManager", "StartAttack");
    EXPECT_TRUE(ThirdPersonCharacter::attack);
    world.advance(0.5);
    // The second press, at 0.5 s, does not put off the first one's clear, which falls due just
    // after 1.0 s. The flag therefore drops only about half a second after the second press, and
    // that press's own clear at 1.5 s finds it down already.
    world.call("GameManager", "StartAttack");
    world.advance(0.5);
    EXPECT_TRUE(ThirdPersonCharacter::attack) << "1.0 s after the first press";
    world.advance(0.05);
    EXPECT_FALSE(ThirdPersonCharacter::attack) << "1.05 s after the first press";
    world.advance(0.5);
    EXPECT_FALSE(ThirdPersonCharacter::attack) << "after the second press's own clear";
}

struct SoundCase {
    int32_t stored;
    bool soundButton;  // expected after setSound
    bool muteButton;
    float volume;
};

class SoundSettingTest : public GameplayWorld, public ::testing::WithParamInterface<SoundCase> {};

// 0 mutes and 1 gives full volume, while another value leaves buttons and volume as they are.
// Stored 2 expects the same as 1 because the scene already stands that way; the case would catch 2
// being taken for off.
TEST_P(SoundSettingTest, AppliesOnlyTheTwoKnownValues) {
    const SoundCase& c = GetParam();
    enterFixture(3);  // the scene has sound-on hidden, mute shown, and the volume is full
    world.prefs().setInt(Prefs::kSound, c.stored);
    world.call("GameManager", "setSound");
    EXPECT_EQ(world.shown("SoundBtn"), c.soundButton);
    EXPECT_EQ(world.shown("MuteBtn"), c.muteButton);
    EXPECT_FLOAT_EQ(world.masterVolume(), c.volume);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, SoundSettingTest,
                         ::testing::Values(SoundCase{0, true, false, 0.0f}, SoundCase{1, false, true, 1.0f},
                                           SoundCase{2, false, true, 1.0f}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.stored); });

TEST_F(GameManagerControlsTest, SoundButtonsStoreTheirValueAndApplyIt) {
    enterFixture(3);
    // Starting from 2 makes sure that both the 0 and the 1 checked below were written by the
    // operations.
    world.prefs().setInt(Prefs::kSound, 2);
    world.call("GameManager", "soundOff");
    EXPECT_EQ(pref(Prefs::kSound), 0);
    EXPECT_TRUE(world.shown("SoundBtn"));
    EXPECT_FALSE(world.shown("MuteBtn"));
    EXPECT_FLOAT_EQ(world.masterVolume(), 0.0f);
    world.call("GameManager", "soundOn");
    EXPECT_EQ(pref(Prefs::kSound), 1);
    EXPECT_FALSE(world.shown("SoundBtn"));
    EXPECT_TRUE(world.shown("MuteBtn"));
    EXPECT_FLOAT_EQ(world.masterVolume(), 1.0f);
}

// The level clock stops because TimeControl is hidden, not through the time scale, which stays at
// 1 throughout. The crocodile is hidden as well, and its body is made kinematic until the resume.
TEST_F(GameManagerControlsTest, PauseHidesAndFreezesButKeepsTheGameRunning) {
    enterFixture(3);
    world.call("GameManager", "lvlStart");
    world.advance(2.0);
    world.call("GameManager", "OnPauseClick");
    EXPECT_TRUE(world.shown("PauseMenu"));
    for (const char* hidden : {"TimeControl", "MiniMap", "FollowCamera", "Croc0"}) {
        EXPECT_FALSE(world.shown(hidden)) << hidden;
    }
    EXPECT_TRUE(world.component<Body>("Croc0").kinematic());
    EXPECT_TRUE(world.shown("Controls")) << "the pause leaves the touch controls alone";
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);

    // Time left and bar are read during the pause and must be unchanged five seconds later.
    const std::string timeLeft = world.text("LevelTimeText");
    const float fill = world.component<ImageComponent>("TimeBar").fill();
    world.advance(5.0);
    EXPECT_EQ(world.text("LevelTimeText"), timeLeft);
    EXPECT_FLOAT_EQ(world.component<ImageComponent>("TimeBar").fill(), fill);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);

    world.call("GameManager", "OnResumeClick");
    EXPECT_FALSE(world.shown("PauseMenu"));
    for (const char* back : {"TimeControl", "MiniMap", "FollowCamera", "Controls", "Croc0"}) {
        EXPECT_TRUE(world.shown(back)) << back;
    }
    EXPECT_FALSE(world.component<Body>("Croc0").kinematic());
    // One frame after the resume is enough to see the bar fall below the value it held during the
    // pause.
    world.frame();
    EXPECT_LT(world.component<ImageComponent>("TimeBar").fill(), fill)
        << "the countdown goes on from where it was";
}

// Losing focus also pauses the audio. Regaining it brings back time and sound but does not resume
// the game: the pause menu stays open.
TEST_F(GameManagerControlsTest, FocusFreezesTheGameAndLeavesThePauseMenuOpen) {
    enterFixture(3);
    world.call("GameManager", "OnPauseClick");
    world.focus(false);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(world.audioPaused());
    world.focus(true);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(world.audioPaused());
    EXPECT_TRUE(world.shown("PauseMenu"));
}

TEST_F(GameManagerControlsTest, ALostFocusHoldsTheLevelTimer) {
    enterFixture(3);
    world.focus(false);
    // Read after the focus is gone, so the three seconds that follow must change neither value.
    const std::string timeLeft = world.text("LevelTimeText");
    const float fill = world.component<ImageComponent>("TimeBar").fill();
    world.advance(3.0);
    EXPECT_EQ(world.text("LevelTimeText"), timeLeft);
    EXPECT_FLOAT_EQ(world.component<ImageComponent>("TimeBar").fill(), fill);
}

struct PrivacyCase {
    bool online;
    bool opened;
};

// Builds its own world instead of using GameplayWorld, because the network state is an option
// passed to TestWorld's constructor.
class PrivacyTest : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(PrivacyTest, OpensThePolicyPageOnlyWithANetwork) {
    TestWorld::Options options;
    options.online = GetParam().online;
    TestWorld world(options);
    world.prefs().setInt(Prefs::kLevelNumber, 3);
    world.openJson(gameplayFixture());
    world.frame();
    world.call("GameManager", "privacy");
    bool opened = false;
    // Looks for a trace line that begins with "open-url "; which address follows is not checked.
    for (const std::string& line : world.trace()) opened = opened || line.rfind("open-url ", 0) == 0;
    EXPECT_EQ(opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Network, PrivacyTest,
                         ::testing::Values(PrivacyCase{true, true}, PrivacyCase{false, false}),
                         [](const auto& info) {
                             return std::string(info.param.online ? "Online" : "Offline");
                         });

}  // namespace
}  // namespace mf::test
