#include "gameplay/timecontrol.h"

#include <algorithm>
#include <cmath>

#include "character/ThirdPersonCharacter.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTable.h"
#include "platform/Ui.h"
#include "state/Prefs.h"

namespace mf {

namespace {
// The bar drains by dt / (2.3 T): it is empty once about a tenth (e^-2.3) of the time is left.
constexpr float kDrainFactor = -2.3f;

}  // namespace

std::string timecontrol::wholeSeconds(float seconds) {
    // lround rounds halves away from zero; a value that rounds to zero shows as "0".
    return std::to_string(std::lround(seconds));
}

int32_t timecontrol::shownSeconds() const {
    return static_cast<int32_t>(std::lround(timeofEach));
}

void timecontrol::describe(Schema& s) {
    s.field("leveltime", leveltime);
    s.field("deadCroc", deadCroc);
    s.field("timeofEach", timeofEach);
    s.field("timeBar", timeBar);
    s.operation("LvlFailed", [this] { LvlFailed(); });
}

void timecontrol::awake() {
    instance.set(*this);
}

void timecontrol::start() {
    StopLevelTime = 1;
    if (const LevelRule* rule = levelRule(prefs().getInt(Prefs::kLevelNumber))) timeofEach = rule->seconds;
}

void timecontrol::update(float dt) {
    if (StopLevelTime != 1) return;
    timeofEach -= dt;
    ImageComponent& bar = timeBar.object().get<ImageComponent>();
    bar.setFill(bar.fill() + dt / (timeofEach * kDrainFactor));
    if (bar.fill() == 0.0f) timeofEach = 0.0f;
    leveltime.setText(wholeSeconds(std::max(timeofEach, 0.0f)));
    if (timeofEach < 0.0f) timeUp();
}

// Runs inside the per-frame step's guard: a failure here leaves the flag set, so the next frame tries again.
void timecontrol::timeUp() {
    if (!GameManager::instance->claimFailure()) return;
    timeBar.object().setActive(false);
    LevelManager::instance->Controls.setActive(false);
    // No crocodile was placed for an unknown stored index: there is none to hide.
    if (ThirdPersonCharacter::instance.exists()) ThirdPersonCharacter::instance->model().setActive(false);
    GameManager::instance->followCamera.setActive(false);
    showDeadCrocodile(true);
    invoke("LvlFailed", kFailDelaySeconds);
    StopLevelTime = 0;
}

// A stored crocodile with no dead model shows none; retrying would stall the level for ever.
void timecontrol::showDeadCrocodile(bool shown) {
    const int32_t crocodile = prefs().getInt(Prefs::kCurrentPlayer);
    if (crocodile >= 0 && crocodile < deadCroc.size()) {
        deadCroc.at(crocodile).setActive(shown);
    } else if (shown) {
        context().reportFailure("timecontrol.timeUp",
                                "no dead crocodile for crocodile " + std::to_string(crocodile));
    }
}

void timecontrol::LvlFailed() {
    GameManager::instance->call("LvlFailed");
    showDeadCrocodile(false);
    StopLevelTime = 0;
}

}  // namespace mf
