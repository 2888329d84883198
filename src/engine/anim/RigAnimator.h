#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Rig.h"
#include "platform/Animator.h"
#include "platform/Component.h"

namespace mf {

// "ModelAnimator": plays one procedural state of its rig at a time, switching at once;
// the renderer asks it where each group of the model's parts stands.
class RigAnimator final : public Component, public ModelAnimator {
public:
    static constexpr const char* kName = "ModelAnimator";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    void awake() override;
    void update(float dt) override;

    void play(const std::string& state) override;
    const std::string& playing() const override { return playing_; }

    float stateSeconds() const { return seconds_; }
    // Where a group stands now (rest before anything plays); throws GameError for a group
    // the rig does not have, or when the rig file cannot be read.
    Pose groupPose(const std::string& group) const;
    const std::vector<std::string>& groups() const;

private:
    const Rig& rig() const;                // read on first use
    void begin(const std::string& state);  // a state from its first moment

    std::string rigName_;
    std::string initial_;  // empty: the rig's own start state
    std::unique_ptr<Rig> rig_;
    std::string playing_;
    float seconds_ = 0.0f;
};

}  // namespace mf
