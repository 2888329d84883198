#include "engine/anim/RigAnimator.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Trace.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

void RigAnimator::describe(Schema& schema) {
    schema.field("rig", rigName_);
    schema.field("state", initial_);
}

const Rig& RigAnimator::rig() {
    if (!rig_) rig_ = std::make_unique<Rig>(Rig::load(rigName_));
    return *rig_;
}

void RigAnimator::awake() {
    const Rig& loaded = rig();
    start(initial_.empty() ? loaded.start : initial_);
}

void RigAnimator::update(float dt) {
    seconds_ += std::max(dt, 0.0f);
}

void RigAnimator::play(const std::string& state) {
    if (state == playing_) return;
    start(state);
}

void RigAnimator::start(const std::string& state) {
    if (!rig().states.count(state)) {
        throw GameError("model animator of '" + object().id() + "' has no state \"" + state + "\"");
    }
    playing_ = state;
    seconds_ = 0.0f;
    engineContext(*this).trace().line("play", object().id() + " " + quoted(state));
}

Pose RigAnimator::groupPose(const std::string& group) const {
    if (!rig_ || playing_.empty()) return {};
    return rig_->pose(playing_, group, seconds_);
}

const std::vector<std::string>& RigAnimator::groups() const {
    static const std::vector<std::string> kNone;
    return rig_ ? rig_->groups : kNone;
}

}  // namespace mf
