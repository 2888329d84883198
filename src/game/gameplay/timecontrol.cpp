#include "gameplay/timecontrol.h"

#include <array>
#include <cmath>

#include "character/ThirdPersonCharacter.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "state/Prefs.h"

namespace mf {

namespace {
// The bar drains by dt / (2.3 T): it is empty once about a tenth (e^-2.3) of the time is left.
constexpr float kDrainFactor = -2.3f;

// Entry n-1: the seconds of level n.
constexpr std::array<float, 25> kLevelSeconds = {100, 200, 250, 350, 350, 400, 400, 500, 500,
                                                 500, 500, 500, 150, 500, 500, 500, 500, 500,
                                                 500, 500, 500, 500, 500, 500, 500};
}  // namespace

std::optional<float> timecontrol::levelSeconds(int32_t level) {
    if (level < 1 || level > static_cast<int32_t>(kLevelSeconds.size())) return std::nullopt;
    return kLevelSeconds[static_cast<size_t>(level - 1)];
}

std::string timecontrol::wholeSeconds(float seconds) {
    // lround rounds halves away from zero; a value that rounds to zero shows as "0".
    return std::to_string(std::lround(seconds));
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
    guard("start", [&] {
        StopLevelTime = 1;
        if (auto seconds = levelSeconds(prefs().getInt(Prefs::kLevelNumber))) timeofEach = *seconds;
    });
}

void timecontrol::update(float dt) {
    guard("update", [&] {
        if (StopLevelTime != 1) return;
        timeofEach -= dt;
        timeBar.setFill(timeBar.fill() + dt / (timeofEach * kDrainFactor));
        if (timeBar.fill() == 0.0f) timeofEach = 0.0f;
        leveltime.setText(wholeSeconds(timeofEach));
        if (timeofEach < 0.0f) timeUp();
    });
}

// Runs inside the per-frame step's guard: a failure here leaves the flag set, so the next frame tries again.
void timecontrol::timeUp() {
    timeBar.object().setActive(false);
    LevelManager::instance->Controls.setActive(false);
    ThirdPersonCharacter::instance->model().setActive(false);
    GameManager::instance->followCamera.setActive(false);
    deadCroc.at(prefs().getInt(Prefs::kCurrentPlayer)).setActive(true);
    invoke("LvlFailed", kFailDelaySeconds);
    StopLevelTime = 0;
}

void timecontrol::LvlFailed() {
    guard("LvlFailed", [&] {
        GameManager::instance->LvlFailed();
        deadCroc.at(prefs().getInt(Prefs::kCurrentPlayer)).setActive(false);
        StopLevelTime = 0;
    });
}

}  // namespace mf
