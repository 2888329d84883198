#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Instance.h"
#include "platform/Routine.h"
#include "platform/Schema.h"
#include "platform/TextLabel.h"
#include "platform/Vec3.h"

namespace mf {

// The gameplay scene's controller: its panels and overlays, the start of play and the
// tutorials, pause and focus, checkpoints and respawn, failure, completion and the ways
// out of the scene, and the settings panel with its own whole-second countdown.
class GameManager : public Behaviour {
public:
    static constexpr const char* kName = "GameManager";
    static constexpr float kAttackSeconds = 1.02f;
    static constexpr float kCompleteButtonsDelay = 1.0f;
    static constexpr float kReloadDelay = 4.0f;
    static constexpr float kCountdownFailDelay = 2.4f;
    static constexpr int32_t kCountdownWarnAt = 5;
    static inline Instance<GameManager> instance;

    int32_t levelNumber = 0;
    int32_t collisionCount = 0;
    SceneObject levelCompleteMenu;
    SceneObject pauseMenu;
    SceneObject loadingPanel;
    SceneObject WalkTut;
    SceneObject AttackTut;
    SceneObject MapTut;
    SceneObject Health;
    SceneObject TimeControl;
    SceneObject Tutrial;
    SceneObject camtutorial;
    SceneObject failpanel;
    SceneObject followCamera;
    SceneObject InstructionPanel;
    SceneObject MiniMap;
    SceneObject sound;
    SceneObject mute;
    SceneObject settingsPanel;
    SceneObject completeSound;
    SceneObject respawnpanel;
    SceneObject CompleteBtns;
    SceneObject nextBtn;  // the complete panel's next button, withheld after the last level
    TextLabel HitsCout;
    TextLabel coin_collect;
    TextLabel Instructions;
    TextLabel levelTimeTxt;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    // Whether the pause menu of the running gameplay scene is open.
    static bool paused();
    void awake() override;
    void start() override;
    void onFocus(bool gained) override;

    void checkLevelStatus();
    void lvlStart();
    void StartWalk();
    void StartAttackTut();
    void StartMap();
    void StartHealth();
    void CamTut();
    void StartAttack();
    void StopAttack();
    void soundOn();
    void soundOff();
    void setSound();
    void privacy();
    void OnPauseClick();
    void OnResumeClick();
    void stopPlayer();
    void startPlayer();

    void saveCheckPoint(SceneObject _pos);
    void respawnPlayer();
    void respawnFunction();
    void checkRespawnCount();
    void LvlFailed();

    void callComplete();
    void ShowCompleteBtns();
    void OnNextClick();
    void OnRestartClick();
    void loadRestartLevel();
    void OnHomeClick();

    void OnSettingsClicked();
    void closeSetting();
    Routine checkLevelTime();

    // One outcome per attempt, whichever gets under way first: the last prey in the jaws
    // or a completion claims the win, a timeout, a deadly place or the countdown claims the
    // failure. Each answers whether its side holds; a won level no longer counts down.
    bool claimWin();
    bool claimFailure();

private:
    enum class Outcome { Open, Winning, Failing };

    void takeStartCheckpoint();
    void startCountdown();
    void stopCountdown();

    Outcome outcome_ = Outcome::Open;
    bool countdownSet_ = false;      // levelTime has its start value for this attempt
    bool countdownRunning_ = false;  // a chain of countdown routines is under way
    bool countdownPaused_ = false;   // the pause stopped it, and the resume starts it again
    bool iscom = false;
    float levelTime = 0.0f;
    RoutineHandle timerRoutine;
    Vec3 checkpointPos;
    Vec3 checkpointRotation;
};

}  // namespace mf
