/*
 * Runs one attempt at a level: its panels, pause and settings, checkpoints and respawns, the
 * countdown, and the win or loss. Scene objects and other components reach it through the named
 * operations set up in describe, and it often calls itself by the same names. Two claim functions
 * guard the outcome, so that whichever of winning and failing comes first shuts out the other and
 * stops the countdown. The countdown is a chain of one-second routines, with separate flags for
 * running, paused and already given its start value. The level number is kept in the preferences,
 * which is how a reloaded scene learns which level to show.
 */
#include "gameplay/GameManager.h"

#include "character/ThirdPersonCharacter.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTable.h"
#include "gameplay/timecontrol.h"
#include "platform/Body.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/ShortestText.h"
#include "platform/Ui.h"
#include "services/ANALYTICS.h"
#include "state/Prefs.h"

namespace mf {

namespace {

// Asked of the level manager at each use instead of being stored, so a change of its player object
// is followed.
SceneObject& currentPlayer() {
    return LevelManager::instance->player;
}
SceneObject& touchControls() {
    return LevelManager::instance->Controls;
}

}  // namespace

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

    // These names are also the strings given to call() and invoke() below and in other components,
    // such as the checkpoint's "saveCheckPoint". A renamed operation must be changed in those
    // strings too, as the compiler does not check them.
    s.operation("takeStartCheckpoint", [this] { takeStartCheckpoint(); });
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
    call("takeStartCheckpoint");
    InstructionPanel.setActive(true);
    MiniMap.setActive(false);
    touchControls().setActive(false);
    iscom = true;
    // Must come before checkLevelStatus and the rule lookup, which both go by levelNumber.
    levelNumber = prefs().getInt(Prefs::kLevelNumber);
    call("checkLevelStatus");
    // The lookup gives null for a level without a rule, and then the swim flag keeps its value,
    // which lasts across scene loads.
    if (const LevelRule* rule = levelRule(levelNumber); rule && rule->startsDry)
        ThirdPersonCharacter::Swim = false;
    if (levelNumber == 1) InstructionPanel.child(1).get<AnimationComponent>().setEnabled(true);
}

// A respawn before the scene saves a checkpoint would otherwise drop the crocodile at the
// world origin: its start pose on the level is the first checkpoint.
void GameManager::takeStartCheckpoint() {
    const SceneObject& player = currentPlayer();
    Vec3 position = player.position();
    Vec3 rotation = player.eulerAngles();
    checkpointPos = position;
    checkpointRotation = rotation;
}

void GameManager::onFocus(bool gained) {
    app().setAudioPaused(!gained);
    // Regaining focus sets the speed to 1, whatever it was when focus was lost.
    app().setTimeScale(gained ? 1.0f : 0.0f);
}

void GameManager::checkLevelStatus() {
    if (const LevelRule* rule = levelRule(levelNumber)) Instructions.setText(rule->task);
}

void GameManager::lvlStart() {
    app().setTimeScale(1.0f);
    InstructionPanel.setActive(false);
    MiniMap.setActive(true);
    touchControls().setActive(true);
    // The first level takes back the map and controls just shown, so the tutorial has the screen
    // to itself. StartMap or StartHealth brings them back when its steps are done.
    if (levelNumber == 1) {
        Tutrial.setActive(true);
        MiniMap.setActive(false);
        touchControls().setActive(false);
    } else if (levelNumber == 2) {
        camtutorial.setActive(true);
    }
}

void GameManager::StartWalk() {
    WalkTut.setActive(false);
    call("StartMap");
}

void GameManager::StartAttackTut() {
    AttackTut.setActive(false);
    MapTut.setActive(true);
}

void GameManager::StartMap() {
    MapTut.setActive(false);
    Tutrial.setActive(false);
    touchControls().setActive(true);
    MiniMap.setActive(true);
}

void GameManager::StartHealth() {
    Health.setActive(false);
    Tutrial.setActive(false);
    camtutorial.setActive(true);
    touchControls().setActive(true);
    MiniMap.setActive(true);
}

void GameManager::CamTut() {
    camtutorial.setActive(false);
}

void GameManager::StartAttack() {
    ThirdPersonCharacter::attack = true;
    // The flag lowers itself after kAttackSeconds, so the button needs no release event.
    invoke("StopAttack", kAttackSeconds);
}

void GameManager::StopAttack() {
    ThirdPersonCharacter::attack = false;
}

void GameManager::soundOn() {
    // Stored first, because setSound applies what the preferences hold.
    prefs().setInt(Prefs::kSound, 1);
    call("setSound");
}

void GameManager::soundOff() {
    prefs().setInt(Prefs::kSound, 0);
    call("setSound");
}

void GameManager::setSound() {
    Prefs::applySound(prefs(), app(), sound, mute);
}

void GameManager::privacy() {
    if (app().internetReachable()) app().openUrl(context().settings().text("privacyUrl"));
}

bool GameManager::paused() {
    // The checks run from left to right: without a manager or a pause menu the answer is false
    // rather than a failed access.
    return instance.exists() && instance->pauseMenu && instance->pauseMenu.activeSelf();
}

void GameManager::OnPauseClick() {
    pauseMenu.setActive(true);
    TimeControl.setActive(false);
    MiniMap.setActive(false);
    followCamera.setActive(false);
    call("stopPlayer");
    // The pause halts the level timer by hiding it; the game itself runs on.
    app().setTimeScale(1.0f);
    if (countdownRunning_) {
        // stopCountdown clears countdownPaused_, so the flag has to be raised after it. A
        // countdown that was not running is not marked, and resuming will not start one.
        stopCountdown();
        countdownPaused_ = true;
    }
}

void GameManager::OnResumeClick() {
    app().setTimeScale(1.0f);
    pauseMenu.setActive(false);
    TimeControl.setActive(true);
    MiniMap.setActive(true);
    followCamera.setActive(true);
    touchControls().setActive(true);
    call("startPlayer");
    // Only a countdown halted by the pause goes on here; one halted by the settings panel waits
    // for closeSetting.
    if (countdownPaused_) startCountdown();
}

void GameManager::stopPlayer() {
    const SceneObject& player = currentPlayer();
    player.setActive(false);
    // The body is made kinematic as well as hidden, so forces do not move it until startPlayer
    // undoes both.
    player.get<Body>().setKinematic(true);
}

void GameManager::startPlayer() {
    app().setTimeScale(1.0f);
    const SceneObject& player = currentPlayer();
    player.setActive(true);
    player.get<Body>().setKinematic(false);
}

void GameManager::saveCheckPoint(SceneObject _pos) {
    // Both values are read before either is stored, so a marker that fails on a read leaves the
    // earlier checkpoint whole.
    Vec3 position = _pos.position();
    Vec3 rotation = _pos.eulerAngles();
    checkpointPos = position;
    checkpointRotation = rotation;
}

void GameManager::respawnPlayer() {
    call("respawnFunction");
}

void GameManager::respawnFunction() {
    respawnpanel.setActive(false);
    // The crocodile is moved while it is inactive and kinematic, and only then handed back to the
    // physics at its new place.
    call("stopPlayer");
    const SceneObject& player = currentPlayer();
    player.setPosition(checkpointPos);
    player.setEulerAngles(checkpointRotation);
    call("startPlayer");
}

void GameManager::checkRespawnCount() {
    ++collisionCount;
    HitsCout.setText(std::to_string(collisionCount));
}

void GameManager::LvlFailed() {
    // When time runs out, the countdown claims the failure before this call arrives. A repeated
    // claim for the same outcome succeeds, so the panel still shows; only an earlier win turns it
    // away.
    if (!claimFailure()) return;
    failpanel.setActive(true);
    MiniMap.setActive(false);
    followCamera.setActive(false);
    timecontrol::instance->deadCroc.at(prefs().getInt(Prefs::kCurrentPlayer)).setActive(false);
    ANALYTICS::instance->levelFailAnalytics();
}

void GameManager::callComplete() {
    // iscom is needed besides the claim: claimWin says yes again to an attempt already won, which
    // would pay the coins twice.
    if (!iscom || !claimWin()) return;
    // A level completes once per attempt.
    iscom = false;
    levelCompleteMenu.setActive(true);
    followCamera.setActive(false);
    timecontrol::instance->deadCroc.at(prefs().getInt(Prefs::kCurrentPlayer)).setActive(false);
    MiniMap.setActive(false);
    Prefs::addCoins(prefs(), Prefs::kLevelCoins, coin_collect);
    // The buttons follow after a delay, so the menu first appears without them.
    invoke("ShowCompleteBtns", kCompleteButtonsDelay);
    // After the last level there is no next one to offer.
    if (levelNumber >= kLevelCount) nextBtn.setActive(false);
    ANALYTICS::instance->levelCompleteAnalytics();
}

void GameManager::ShowCompleteBtns() {
    CompleteBtns.setActive(true);
}

void GameManager::OnNextClick() {
    // There is no level after the last one: next leads home instead of to an empty scene.
    if (prefs().getInt(Prefs::kLevelNumber) >= kLevelCount) {
        call("OnHomeClick");
        return;
    }
    app().setTimeScale(1.0f);
    loadingPanel.setActive(true);
    // Raising the stored number is the whole step to the next level: the restart loads the same
    // scene, whose start() reads it. From level 3 the scene comes back as level 4.
    prefs().setInt(Prefs::kLevelNumber, prefs().getInt(Prefs::kLevelNumber) + 1);
    call("OnRestartClick");
}

void GameManager::OnRestartClick() {
    app().setTimeScale(1.0f);
    levelCompleteMenu.setActive(false);
    pauseMenu.setActive(false);
    loadingPanel.setActive(true);
    // The loading panel goes up now and the reload follows after kReloadDelay.
    invoke("loadRestartLevel", kReloadDelay);
}

void GameManager::loadRestartLevel() {
    context().scenes().loadImmediately("GamePlay");
}

void GameManager::OnHomeClick() {
    app().setTimeScale(1.0f);
    levelCompleteMenu.setActive(false);
    pauseMenu.setActive(false);
    loadingPanel.setActive(true);
    context().scenes().loadInBackground("MainMenu");
}

void GameManager::OnSettingsClicked() {
    call("stopPlayer");
    settingsPanel.setActive(true);
    // Also drops a pending pause mark, so closing the settings is what sets the countdown going
    // again.
    stopCountdown();
}

// The countdown starts from what the level timer shows at the first close of the attempt,
// so the two clocks agree; later closes go on from what is left. Once the attempt has an
// outcome there is nothing left to count.
void GameManager::closeSetting() {
    settingsPanel.setActive(false);
    call("startPlayer");
    // The player is started again either way; only the countdown depends on the attempt still
    // being open.
    if (outcome_ != Outcome::Open) return;
    // Set once per attempt. Taking the shown time again at a later close would overwrite what the
    // countdown has left.
    if (!countdownSet_) {
        levelTime = static_cast<float>(timecontrol::instance->shownSeconds());
        countdownSet_ = true;
    }
    startCountdown();
}

void GameManager::startCountdown() {
    countdownPaused_ = false;
    countdownRunning_ = true;
    timerRoutine = startRoutine(checkLevelTime());
}

void GameManager::stopCountdown() {
    // Cleared before the check below, because a paused countdown is not running. An outcome
    // claimed during a pause must still drop the mark, or resuming would restart the clock of a
    // finished attempt.
    countdownPaused_ = false;
    if (!countdownRunning_) return;
    countdownRunning_ = false;
    stopRoutine(timerRoutine);
}

bool GameManager::claimWin() {
    // Refuses only the opposite outcome. Asking again after a win returns true, so callers that
    // must act once need a check of their own.
    if (outcome_ == Outcome::Failing) return false;
    outcome_ = Outcome::Winning;
    timecontrol::StopLevelTime = 0;
    stopCountdown();
    return true;
}

bool GameManager::claimFailure() {
    // The mirror of claimWin: once a win is claimed, a late hit or an expired clock can no longer
    // fail the level.
    if (outcome_ == Outcome::Winning) return false;
    outcome_ = Outcome::Failing;
    stopCountdown();
    return true;
}

// No guard: a missing text ends this tick, and with it the chain.
Routine GameManager::checkLevelTime() {
    // One tick for each routine: from 3 the text goes to 2, 1 and 0, and the next tick finds
    // nothing left and takes the failing branch.
    if (levelTime > 0.0f) {
        co_await wait(1.0f);
        levelTime -= 1.0f;
        levelTimeTxt.setText(shortestText(levelTime));
        // An exact comparison works for a whole start value, since taking 1 from a small whole
        // float leaves no rounding error.
        if (levelTime == static_cast<float>(kCountdownWarnAt)) levelTimeTxt.setColor(Color::red());
        // The handle is replaced at each tick, so stopCountdown stops the link of the chain that
        // is waiting now, not one that has ended.
        timerRoutine = startRoutine(checkLevelTime());
    } else {
        levelTimeTxt.setText("0");
        touchControls().setActive(false);
        invoke("LvlFailed", kCountdownFailDelay);
        // The panel waits for kCountdownFailDelay but the outcome is fixed at once, so a win
        // during the wait is refused. This stays last because stopCountdown may stop the very
        // routine running here.
        claimFailure();  // ends the chain
    }
}

}  // namespace mf
