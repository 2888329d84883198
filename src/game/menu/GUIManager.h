#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace mf {

// The main menu: reward, coins, sound switch, settings and quit panels, the web links,
// the crocodile carousel (the game's old names call the crocodiles bikes) and the level
// list that starts a level after the loading wait.
class GUIManager : public Behaviour {
public:
    static constexpr const char* kName = "GUIManager";
    static constexpr const char* kComponentName = kName;  // for SceneObject::get
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void start() override;
    void onFocus(bool gained) override;

    // Crocodile and level selection.
    void play();
    void openBikePanel();
    void nextBike();
    void previousBike();
    void currentBikeStatus();
    void selectBike();
    void closeBikePanel();
    void openModePanel();
    void closeLevelPanel();
    void openDayMode();
    void closeDayMode();
    void selectLevel(int32_t levelNumber);
    void startSubMethod();

    // Main panel, settings, quit, links and reward.
    void setSound();
    void soundOn();
    void soundOff();
    void openSetting();
    void closeSetting();
    void quit();
    void closeQuit();
    void quitGame();
    void rateUs();
    void privacy();
    void moreGames();
    void GetReward();
    void CloseRewardPanel();

    SceneObject bikePanel;
    SceneObject mainPanel;
    SceneObject quitPanel;
    SceneObject loadPanel;
    SceneObject settingPanel;
    SceneObject selectBtn;
    SceneObject sound;
    SceneObject mute;
    SceneObject modepanel;
    SceneObject daymode;
    SceneObject Crocodiles;
    SceneObject canvass;
    SceneObject camera;
    SceneObject RewardPanel;
    SceneObject CoinsSound;
    ObjectList bikes;
    ObjectList Specs;
    ObjectList levels;
    TextLabel coin_collect;
    int32_t currentBike = 0;

private:
    // The loading wait after a level was chosen, then the gameplay scene.
    Routine loadScene();
    void drawCanvasOverScreen() const;
    void drawCanvasBeforeCamera() const;
    // Opens one of the settings' web addresses when the device has a network.
    void openLink(const char* settingKey);
};

}  // namespace mf
