/*
 * Keeps a clock for one rig state and answers pose requests by handing state name and elapsed
 * seconds to the rig. Both awake and play start a state through begin, which checks the name,
 * resets the clock and writes a trace line. The rig has to be loaded by the content callback
 * before a state can begin.
 */
#include "engine/anim/RigAnimator.h"

#include "engine/core/EngineContext.h"
#include "engine/core/EngineSchema.h"
#include "engine/core/Trace.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

void RigAnimator::describe(Schema& schema) {
    EngineFields fields(schema);
    fields.field("rig", rigName_);
    fields.field("state", initial_);
    // The callback reads both names when it runs, not here, so the two fields must have their
    // values by then.
    fields.content("rig", [this](const std::filesystem::path& contentDir) {
        rig_ = std::make_unique<Rig>(Rig::load(contentDir, rigName_));
        if (!initial_.empty() && !rig_->states.count(initial_))
            throw GameError("rig \"" + rigName_ + "\" has no state \"" + initial_ + "\"");
    });
}

const Rig& RigAnimator::rig() const {
    if (!rig_) throw GameError("model animator of '" + object().id() + "' has no rig loaded");
    return *rig_;
}

void RigAnimator::awake() {
    // A model told to play while it was still hidden keeps that state.
    if (playing_.empty()) begin(initial_.empty() ? rig().start : initial_);
}

void RigAnimator::update(float dt) {
    // A negative step counts as zero, so the clock does not run backwards.
    seconds_ += std::max(dt, 0.0f);
}

void RigAnimator::play(const std::string& state) {
    // Asking again for the running state leaves its clock alone; callers may repeat the request
    // each frame without restarting the motion.
    if (state == playing_) return;
    begin(state);
}

void RigAnimator::begin(const std::string& state) {
    // Checked before a member changes, so a failed request leaves the current state playing.
    if (!rig().states.count(state)) {
        throw GameError("model animator of '" + object().id() + "' has no state \"" + state + "\"");
    }
    playing_ = state;
    seconds_ = 0.0f;
    engineContext(*this).trace().line("play", object().id() + " " + quoted(state));
}

Pose RigAnimator::groupPose(const std::string& group) const {
    if (playing_.empty()) return {};
    return rig().pose(playing_, group, seconds_);
}

const std::vector<std::string>& RigAnimator::groups() const {
    return rig().groups;
}

}  // namespace mf
