/*
 * Runs the menu as panels that button operations switch on and off. The way to a level leads from
 * the main panel through the carousel to the level list; the chosen crocodile and level number go
 * into the preferences, and the number is read back from there to name the level to load. Methods
 * often reach each other through call() with an operation name, so such a name must match one
 * registered in describe. Opening the carousel puts the canvas in camera mode and switches the
 * camera object on; selecting a crocodile or closing the carousel undoes both.
 */
#include "menu/GUIManager.h"

#include <string>

#include "platform/AppServices.h"
#include "platform/PrefStore.h"
#include "platform/SceneLoader.h"
#include "platform/Schema.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "state/Prefs.h"

namespace mf {

namespace {
constexpr float kLevelButtonsDelay = 0.3f;
constexpr float kLoadingWait = 4.8f;
}  // namespace

void GUIManager::describe(Schema& s) {
    s.field("bikePanel", bikePanel);
    s.field("mainPanel", mainPanel);
    s.field("quitPanel", quitPanel);
    s.field("loadPanel", loadPanel);
    s.field("settingPanel", settingPanel);
    s.field("selectBtn", selectBtn);
    s.field("sound", sound);
    s.field("mute", mute);
    s.field("modepanel", modepanel);
    s.field("daymode", daymode);
    s.field("Crocodiles", Crocodiles);
    s.field("canvass", canvass);
    s.field("camera", camera);
    s.field("RewardPanel", RewardPanel);
    s.field("CoinsSound", CoinsSound);
    s.field("bikes", bikes);
    s.field("Specs", Specs);
    s.field("levels", levels);
    s.field("coin_collect", coin_collect);

    s.operation("play", [this] { play(); });
    s.operation("openBikePanel", [this] { openBikePanel(); });
    s.operation("nextBike", [this] { nextBike(); });
    s.operation("previousBike", [this] { previousBike(); });
    s.operation("currentBikeStatus", [this] { currentBikeStatus(); });
    s.operation("selectBike", [this] { selectBike(); });
    s.operation("closeBikePanel", [this] { closeBikePanel(); });
    s.operation("openModePanel", [this] { openModePanel(); });
    s.operation("closeLevelPanel", [this] { closeLevelPanel(); });
    s.operation("openDayMode", [this] { openDayMode(); });
    s.operation("closeDayMode", [this] { closeDayMode(); });
    s.operation("selectLevel", [this](int32_t levelNumber) { selectLevel(levelNumber); });
    s.operation("startSubMethod", [this] { startSubMethod(); });
    s.operation("setSound", [this] { setSound(); });
    s.operation("soundOn", [this] { soundOn(); });
    s.operation("soundOff", [this] { soundOff(); });
    s.operation("openSetting", [this] { openSetting(); });
    s.operation("closeSetting", [this] { closeSetting(); });
    s.operation("quit", [this] { quit(); });
    s.operation("closeQuit", [this] { closeQuit(); });
    s.operation("quitGame", [this] { quitGame(); });
    s.operation("rateUs", [this] { rateUs(); });
    s.operation("privacy", [this] { privacy(); });
    s.operation("moreGames", [this] { moreGames(); });
    s.operation("GetReward", [this] { GetReward(); });
    s.operation("CloseRewardPanel", [this] { CloseRewardPanel(); });
}

void GUIManager::start() {
    currentBike = 0;
    // A stored 1 means the reward was already taken, so the panel is closed on this and later
    // starts.
    if (prefs().getInt(Prefs::kReward) == 1) call("CloseRewardPanel");
    // The default is stored before setSound reads the key; a player's stored 0 is kept because the
    // key then exists.
    if (!prefs().hasKey(Prefs::kSound)) prefs().setInt(Prefs::kSound, 1);
    call("setSound");
    drawCanvasOverScreen();
    app().setTimeScale(1.0f);
    coin_collect.setText(std::to_string(prefs().getInt(Prefs::kCoinCollect)));
    // The level buttons come on 0.3 seconds later, through the operation registered under this
    // name.
    invoke("startSubMethod", kLevelButtonsDelay);
}

// Losing focus silences and freezes the menu. Regaining it sets the time scale to 1 whatever it
// was before, so no earlier value is restored.
void GUIManager::onFocus(bool gained) {
    app().setAudioPaused(!gained);
    app().setTimeScale(gained ? 1.0f : 0.0f);
}

void GUIManager::drawCanvasOverScreen() const {
    canvass.get<CanvasComponent>().setMode(CanvasMode::Overlay);
}
void GUIManager::drawCanvasBeforeCamera() const {
    canvass.get<CanvasComponent>().setMode(CanvasMode::Camera);
}

void GUIManager::play() {
    mainPanel.setActive(false);
    Crocodiles.setActive(true);
    call("openBikePanel");
}

// The carousel opens on the first crocodile, not on the stored choice; the stored choice changes
// only when selectBike runs.
void GUIManager::openBikePanel() {
    drawCanvasBeforeCamera();
    camera.setActive(true);
    bikePanel.setActive(true);
    currentBike = 0;
    call("currentBikeStatus");
}

void GUIManager::nextBike() {
    // Wraps past the end: with three crocodiles, index 1 goes to 2 and 2 goes back to 0.
    currentBike = currentBike < bikes.size() - 1 ? currentBike + 1 : 0;
    call("currentBikeStatus");
}

void GUIManager::previousBike() {
    // Wraps the other way: with three crocodiles, index 0 goes to 2 and 2 goes to 1.
    currentBike = currentBike < 1 ? bikes.size() - 1 : currentBike - 1;
    call("currentBikeStatus");
}

// Hides every entry before showing the current one, so it needs no memory of the previous index.
// One index serves both lists: Specs must follow the order of bikes and have an entry for each.
void GUIManager::currentBikeStatus() {
    for (const SceneObject& spec : Specs) spec.setActive(false);
    Specs.at(currentBike).setActive(true);
    for (const SceneObject& bike : bikes) bike.setActive(false);
    bikes.at(currentBike).setActive(true);
    selectBtn.setActive(true);
}

// Stores the carousel index itself as the choice. RestingCrocodile looks up its own list with the
// same stored number, so both lists must keep the same order.
void GUIManager::selectBike() {
    prefs().setInt(Prefs::kCurrentPlayer, currentBike);
    drawCanvasOverScreen();
    camera.setActive(false);
    call("openDayMode");
}

// Goes back to the main panel without storing anything, so browsing the carousel leaves the
// earlier choice in place.
void GUIManager::closeBikePanel() {
    bikePanel.setActive(false);
    mainPanel.setActive(true);
    Crocodiles.setActive(false);
    drawCanvasOverScreen();
    camera.setActive(false);
}

void GUIManager::openModePanel() {
    bikePanel.setActive(false);
    modepanel.setActive(true);
}

// Leaves Crocodiles, canvas mode and camera alone, because openModePanel did not change them
// either.
void GUIManager::closeLevelPanel() {
    bikePanel.setActive(true);
    modepanel.setActive(false);
}

// Hides both the carousel and the mode panel, so it does not matter which of them was showing. The
// canvas and camera are not handled here: selectBike resets them before calling this.
void GUIManager::openDayMode() {
    Crocodiles.setActive(false);
    daymode.setActive(true);
    bikePanel.setActive(false);
    modepanel.setActive(false);
}

// Reverses both openDayMode and the canvas and camera changes of selectBike, so the carousel is
// drawn as before. The stored crocodile and currentBike stay as they were.
void GUIManager::closeDayMode() {
    daymode.setActive(false);
    bikePanel.setActive(true);
    Crocodiles.setActive(true);
    drawCanvasBeforeCamera();
    camera.setActive(true);
}

void GUIManager::selectLevel(int32_t levelNumber) {
    // Stored before the routine starts, because loadScene takes no argument and reads the number
    // from the preferences.
    prefs().setInt(Prefs::kLevelNumber, levelNumber);
    daymode.setActive(false);
    loadPanel.setActive(true);
    startRoutine(loadScene());
}

Routine GUIManager::loadScene() {
    co_await wait(kLoadingWait);
    // The level the game opens on is built with the scene, not in the frame that switches.
    context().scenes().loadInBackground("GamePlay",
                                        "Level" + std::to_string(prefs().getInt(Prefs::kLevelNumber)));
}

void GUIManager::startSubMethod() {
    for (const SceneObject& level : levels) level.setActive(true);
}

void GUIManager::setSound() {
    Prefs::applySound(prefs(), app(), sound, mute);
}

void GUIManager::soundOn() {
    // The new value must be stored first, since setSound takes buttons and volume from the
    // preference.
    prefs().setInt(Prefs::kSound, 1);
    call("setSound");
}

void GUIManager::soundOff() {
    prefs().setInt(Prefs::kSound, 0);
    call("setSound");
}

void GUIManager::openSetting() {
    settingPanel.setActive(true);
    mainPanel.setActive(false);
}

void GUIManager::closeSetting() {
    settingPanel.setActive(false);
    mainPanel.setActive(true);
}

void GUIManager::quit() {
    quitPanel.setActive(true);
    mainPanel.setActive(false);
}

void GUIManager::closeQuit() {
    quitPanel.setActive(false);
    mainPanel.setActive(true);
}

void GUIManager::quitGame() {
    app().quit();
}

// Without a network the press does nothing, and the setting is not even looked up.
void GUIManager::openLink(const char* settingKey) {
    if (app().internetReachable()) app().openUrl(context().settings().text(settingKey));
}

void GUIManager::rateUs() {
    openLink("storeUrl");
}

void GUIManager::privacy() {
    openLink("privacyUrl");
}

void GUIManager::moreGames() {
    openLink("developerUrl");
}

// Adds 100 coins and refreshes the label, so a stored 250 shows as 350. The 1 stored at the end is
// what start tests to keep the panel closed from then on.
void GUIManager::GetReward() {
    CoinsSound.setActive(true);
    Prefs::addCoins(prefs(), Prefs::kRewardCoins, coin_collect);
    call("CloseRewardPanel");
    prefs().setInt(Prefs::kReward, 1);
}

// Closing the panel does not by itself mark the reward as taken; GetReward stores that mark.
void GUIManager::CloseRewardPanel() {
    RewardPanel.setActive(false);
    mainPanel.setActive(true);
}

}  // namespace mf
