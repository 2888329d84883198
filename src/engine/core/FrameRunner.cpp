#include "FrameRunner.h"

#include "Engine.h"
#include "FrameClock.h"

namespace mf {

FrameRunner::FrameRunner(Engine& engine, FrameClock& clock) : engine_(engine), clock_(clock) {}

void FrameRunner::addInput(Input input) {
    inputs_.push_back(std::move(input));
}

bool FrameRunner::step() {
    if (engine_.quitRequested()) return false;
    std::optional<double> at = clock_.next();
    if (!at) return false;
    // The clock moves first, so a press in this frame counts its delays from the frame's time.
    engine_.advanceClock(*at);
    for (const Input& input : inputs_) input(*at);
    engine_.applyQueuedPresses();
    engine_.applyPlatformEvents();
    if (engine_.quitRequested()) return false;
    engine_.runPhysicsSteps();
    engine_.runUpdates();
    if (engine_.gameRunning()) {  // a frozen game runs no timed calls and no routines
        engine_.runDueCalls();
        engine_.resumeRoutines();
        engine_.resumeEndOfFrame();
    }
    engine_.finishPendingSwitch();
    if (presenter_) presenter_->present(engine_, *at);
    return !engine_.quitRequested();
}

void FrameRunner::run() {
    while (step()) {
    }
}

}  // namespace mf
