#include "gameplay/GameManager.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "character/ThirdPersonCharacter.h"
#include "gameplay/LevelManager.h"
#include "gameplay/timecontrol.h"
#include "platform/Body.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/ANALYTICS.h"
#include "state/Prefs.h"

namespace mf {

namespace {

// Entry n-1: the task of level n. The count stops at five people however many prey a level holds.
constexpr std::array<const char*, 25> kTaskTexts = {
    "Hunt 1 person", "Hunt 2 person", "Hunt 3 person", "Hunt 2 person", "Hunt 3 person",
    "Hunt 3 person", "Hunt 3 person", "Hunt 4 person", "Hunt 4 person", "Hunt 5 person",
    "Hunt 5 person", "Hunt 5 person", "Hunt 5 person", "Hunt 5 person", "Hunt 5 person",
    "Hunt 3 person", "Hunt 3 person", "Hunt 4 person", "Hunt 4 person", "Hunt 5 person",
    "Hunt 5 person", "Hunt 5 person", "Hunt 5 person", "Hunt 5 person", "Hunt 5 person"};

// Levels that begin on land; on the others the crocodile keeps the water flag it had.
constexpr std::array<int32_t, 11> kDryStartLevels = {1, 2, 5, 6, 9, 13, 15, 16, 19, 23, 25};

// The shortest decimal form; a whole number shows without a fraction.
std::string shortest(float value) {
    std::array<char, 32> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc()) throw GameError("countdown value cannot be written");
    return std::string(digits.data(), end);
}

SceneObject& currentPlayer() {
    return LevelManager::instance->player;
}
SceneObject& touchControls() {
    return LevelManager::instance->Controls;
}

}  // namespace

std::optional<std::string> GameManager::taskText(int32_t level) {
    if (level < 1 || level > kLastLevel) return std::nullopt;
    return kTaskTexts[static_cast<size_t>(level - 1)];
}

bool GameManager::startsDry(int32_t level) {
    return std::find(kDryStartLevels.begin(), kDryStartLevels.end(), level) != kDryStartLevels.end();
}

void GameManager::describe(Schema& s) {
    s.field("levelCompleteMenu", levelCompleteMenu);
    s.field("pauseMenu", pauseMenu);
    s.field("loadingPanel", loadingPanel);
    s.field("WalkTut", WalkTut);
    s.field("AttackTut", AttackTut);
    s.field("MapTut", MapTut);
    s.field("Health", Health);
    s.field("TimeControl", TimeControl);
    s.field("Tutrial", Tutrial);
    s.field("camtutorial", camtutorial);
    s.field("failpanel", failpanel);
    s.field("followCamera", followCamera);
    s.field("InstructionPanel", InstructionPanel);
    s.field("MiniMap", MiniMap);
    s.field("sound", sound);
    s.field("mute", mute);
    s.field("settingsPanel", settingsPanel);
    s.field("completeSound", completeSound);
    s.field("respawnpanel", respawnpanel);
    s.field("CompleteBtns", CompleteBtns);
    s.field("nextBtn", nextBtn);
    s.field("HitsCout", HitsCout);
    s.field("coin_collect", coin_collect);
    s.field("Instructions", Instructions);
    s.field("levelTimeTxt", levelTimeTxt);

    s.operation("checkLevelStatus", [this] { checkLevelStatus(); });
    s.operation("lvlStart", [this] { lvlStart(); });
    s.operation("StartWalk", [this] { StartWalk(); });
    s.operation("StartAttackTut", [this] { StartAttackTut(); });
    s.operation("StartMap", [this] { StartMap(); });
    s.operation("StartHealth", [this] { StartHealth(); });
    s.operation("CamTut", [this] { CamTut(); });
    s.operation("StartAttack", [this] { StartAttack(); });
    s.operation("StopAttack", [this] { StopAttack(); });
    s.operation("soundOn", [this] { soundOn(); });
    s.operation("soundOff", [this] { soundOff(); });
    s.operation("setSound", [this] { setSound(); });
    s.operation("privacy", [this] { privacy(); });
    s.operation("OnPauseClick", [this] { OnPauseClick(); });
    s.operation("OnResumeClick", [this] { OnResumeClick(); });
    s.operation("stopPlayer", [this] { stopPlayer(); });
    s.operation("startPlayer", [this] { startPlayer(); });
    s.operation("saveCheckPoint", [this](SceneObject marker) { saveCheckPoint(std::move(marker)); });
    s.operation("respawnPlayer", [this] { respawnPlayer(); });
    s.operation("respawnFunction", [this] { respawnFunction(); });
    s.operation("checkRespawnCount", [this] { checkRespawnCount(); });
    s.operation("LvlFailed", [this] { LvlFailed(); });
    s.operation("callComplete", [this] { callComplete(); });
    s.operation("ShowCompleteBtns", [this] { ShowCompleteBtns(); });
    s.operation("OnNextClick", [this] { OnNextClick(); });
    s.operation("OnRestartClick", [this] { OnRestartClick(); });
    s.operation("loadRestartLevel", [this] { loadRestartLevel(); });
    s.operation("OnHomeClick", [this] { OnHomeClick(); });
    s.operation("OnSettingsClicked", [this] { OnSettingsClicked(); });
    s.operation("closeSetting", [this] { closeSetting(); });
}

void GameManager::awake() {
    instance.set(*this);
    collisionCount = 0;
}

void GameManager::start() {
    guard("start", [&] {
        InstructionPanel.setActive(true);
        MiniMap.setActive(false);
        touchControls().setActive(false);
        iscom = true;
        levelNumber = prefs().getInt(Prefs::kLevelNumber);
        checkLevelStatus();
        if (startsDry(levelNumber)) ThirdPersonCharacter::Swim = false;
        if (levelNumber == 1) InstructionPanel.child(1).get<AnimationComponent>().setEnabled(true);
    });
    takeStartCheckpoint();
    setCountdownStart();
}

// A respawn before the scene saves a checkpoint would otherwise drop the crocodile at the
// world origin: its start pose on the level is the first checkpoint.
void GameManager::takeStartCheckpoint() {
    guard("takeStartCheckpoint", [&] {
        const SceneObject& player = currentPlayer();
        Vec3 position = player.position();
        Vec3 rotation = player.eulerAngles();
        checkpointPos = position;
        checkpointRotation = rotation;
    });
}

// Without a start value the countdown would find nothing left and fail the level as soon
// as the settings panel closes: it starts with the level's time.
void GameManager::setCountdownStart() {
    guard("setCountdownStart", [&] {
        if (auto seconds = timecontrol::levelSeconds(prefs().getInt(Prefs::kLevelNumber)))
            levelTime = *seconds;
    });
}

void GameManager::onFocus(bool gained) {
    guard("onFocus", [&] {
        app().setAudioPaused(!gained);
        app().setTimeScale(gained ? 1.0f : 0.0f);
    });
}

void GameManager::checkLevelStatus() {
    guard("checkLevelStatus", [&] {
        if (auto text = taskText(levelNumber)) Instructions.setText(*text);
    });
}

void GameManager::lvlStart() {
    guard("lvlStart", [&] {
        app().setTimeScale(1.0f);
        InstructionPanel.setActive(false);
        MiniMap.setActive(true);
        touchControls().setActive(true);
        if (levelNumber == 1) {
            Tutrial.setActive(true);
            MiniMap.setActive(false);
            touchControls().setActive(false);
        } else if (levelNumber == 2) {
            camtutorial.setActive(true);
        }
    });
}

void GameManager::StartWalk() {
    guard("StartWalk", [&] {
        WalkTut.setActive(false);
        StartMap();
    });
}

void GameManager::StartAttackTut() {
    guard("StartAttackTut", [&] {
        AttackTut.setActive(false);
        MapTut.setActive(true);
    });
}

void GameManager::StartMap() {
    guard("StartMap", [&] {
        MapTut.setActive(false);
        Tutrial.setActive(false);
        touchControls().setActive(true);
        MiniMap.setActive(true);
    });
}

void GameManager::StartHealth() {
    guard("StartHealth", [&] {
        Health.setActive(false);
        Tutrial.setActive(false);
        camtutorial.setActive(true);
        touchControls().setActive(true);
        MiniMap.setActive(true);
    });
}

void GameManager::CamTut() {
    guard("CamTut", [&] { camtutorial.setActive(false); });
}

void GameManager::StartAttack() {
    guard("StartAttack", [&] {
        ThirdPersonCharacter::attack = true;
        invoke("StopAttack", kAttackSeconds);
    });
}

void GameManager::StopAttack() {
    guard("StopAttack", [&] { ThirdPersonCharacter::attack = false; });
}

void GameManager::soundOn() {
    guard("soundOn", [&] {
        prefs().setInt(Prefs::kSound, 1);
        setSound();
    });
}

void GameManager::soundOff() {
    guard("soundOff", [&] {
        prefs().setInt(Prefs::kSound, 0);
        setSound();
    });
}

void GameManager::setSound() {
    guard("setSound", [&] { Prefs::applySound(prefs(), app(), sound, mute); });
}

void GameManager::privacy() {
    guard("privacy", [&] {
        if (app().internetReachable()) app().openUrl(context().settings().text("privacyUrl"));
    });
}

void GameManager::OnPauseClick() {
    guard("OnPauseClick", [&] {
        pauseMenu.setActive(true);
        TimeControl.setActive(false);
        MiniMap.setActive(false);
        followCamera.setActive(false);
        stopPlayer();
        // The pause halts the level timer by hiding it; the game itself runs on.
        app().setTimeScale(1.0f);
    });
}

void GameManager::OnResumeClick() {
    guard("OnResumeClick", [&] {
        app().setTimeScale(1.0f);
        pauseMenu.setActive(false);
        TimeControl.setActive(true);
        MiniMap.setActive(true);
        followCamera.setActive(true);
        touchControls().setActive(true);
        startPlayer();
    });
}

void GameManager::stopPlayer() {
    guard("stopPlayer", [&] {
        const SceneObject& player = currentPlayer();
        player.setActive(false);
        player.get<Body>().setKinematic(true);
    });
}

void GameManager::startPlayer() {
    guard("startPlayer", [&] {
        app().setTimeScale(1.0f);
        const SceneObject& player = currentPlayer();
        player.setActive(true);
        player.get<Body>().setKinematic(false);
    });
}

void GameManager::saveCheckPoint(SceneObject _pos) {
    guard("saveCheckPoint", [&] {
        Vec3 position = _pos.position();
        Vec3 rotation = _pos.eulerAngles();
        checkpointPos = position;
        checkpointRotation = rotation;
    });
}

void GameManager::respawnPlayer() {
    guard("respawnPlayer", [&] { respawnFunction(); });
}

void GameManager::respawnFunction() {
    guard("respawnFunction", [&] {
        respawnpanel.setActive(false);
        stopPlayer();
        const SceneObject& player = currentPlayer();
        player.setPosition(checkpointPos);
        player.setEulerAngles(checkpointRotation);
        startPlayer();
    });
}

void GameManager::checkRespawnCount() {
    guard("checkRespawnCount", [&] {
        ++collisionCount;
        HitsCout.setText(std::to_string(collisionCount));
    });
}

void GameManager::LvlFailed() {
    guard("LvlFailed", [&] {
        failpanel.setActive(true);
        MiniMap.setActive(false);
        followCamera.setActive(false);
        timecontrol::instance->deadCroc.at(prefs().getInt(Prefs::kCurrentPlayer)).setActive(false);
        ANALYTICS::instance->levelFailAnalytics();
    });
}

void GameManager::callComplete() {
    guard("callComplete", [&] {
        if (!iscom) return;
        // A level completes once per attempt, and a won level can no longer time out.
        iscom = false;
        timecontrol::StopLevelTime = 0;
        levelCompleteMenu.setActive(true);
        followCamera.setActive(false);
        timecontrol::instance->deadCroc.at(prefs().getInt(Prefs::kCurrentPlayer)).setActive(false);
        MiniMap.setActive(false);
        Prefs::addCoins(prefs(), Prefs::kLevelCoins, coin_collect);
        invoke("ShowCompleteBtns", kCompleteButtonsDelay);
        // After the last level there is no next one to offer.
        if (levelNumber >= kLastLevel) nextBtn.setActive(false);
        ANALYTICS::instance->levelCompleteAnalytics();
    });
}

void GameManager::ShowCompleteBtns() {
    guard("ShowCompleteBtns", [&] { CompleteBtns.setActive(true); });
}

void GameManager::OnNextClick() {
    guard("OnNextClick", [&] {
        // There is no level after the last one: next leads home instead of to an empty scene.
        if (prefs().getInt(Prefs::kLevelNumber) >= kLastLevel) {
            OnHomeClick();
            return;
        }
        app().setTimeScale(1.0f);
        loadingPanel.setActive(true);
        prefs().setInt(Prefs::kLevelNumber, prefs().getInt(Prefs::kLevelNumber) + 1);
        OnRestartClick();
    });
}

void GameManager::OnRestartClick() {
    guard("OnRestartClick", [&] {
        app().setTimeScale(1.0f);
        levelCompleteMenu.setActive(false);
        pauseMenu.setActive(false);
        loadingPanel.setActive(true);
        invoke("loadRestartLevel", kReloadDelay);
    });
}

void GameManager::loadRestartLevel() {
    guard("loadRestartLevel", [&] { context().scenes().loadImmediately("GamePlay"); });
}

void GameManager::OnHomeClick() {
    guard("OnHomeClick", [&] {
        app().setTimeScale(1.0f);
        levelCompleteMenu.setActive(false);
        pauseMenu.setActive(false);
        loadingPanel.setActive(true);
        context().scenes().loadInBackground("MainMenu");
    });
}

void GameManager::OnSettingsClicked() {
    guard("OnSettingsClicked", [&] {
        stopPlayer();
        settingsPanel.setActive(true);
        if (timerRoutine) stopRoutine(timerRoutine);
    });
}

void GameManager::closeSetting() {
    guard("closeSetting", [&] {
        settingsPanel.setActive(false);
        startPlayer();
        timerRoutine = startRoutine(checkLevelTime());
    });
}

// No guard: a missing text ends this tick, and with it the chain.
Routine GameManager::checkLevelTime() {
    if (levelTime > 0.0f) {
        co_await wait(1.0f);
        levelTime -= 1.0f;
        levelTimeTxt.setText(shortest(levelTime));
        if (levelTime == static_cast<float>(kCountdownWarnAt)) levelTimeTxt.setColor(Color::red());
        timerRoutine = startRoutine(checkLevelTime());
    } else {
        levelTimeTxt.setText("0");
        touchControls().setActive(false);
        invoke("LvlFailed", kCountdownFailDelay);
        stopRoutine(timerRoutine);
    }
}

}  // namespace mf
