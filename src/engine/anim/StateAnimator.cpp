/*
 * Runs a small state machine over named parameters and turns the current state into root movement.
 * Behaviours set the floats and bools; each advance then takes at most one transition, moves the
 * state's clock, computes the displacement and calls the components so they can read it through
 * deltaPosition. Parameters are working copies, so the loaded controller keeps its starting
 * values.
 */
#include "engine/anim/StateAnimator.h"

#include <cmath>

#include "engine/anim/Damping.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EngineSchema.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

void StateAnimator::describe(Schema& schema) {
    EngineFields fields(schema);
    fields.field("controller", controllerName_);
    // Until this has run the parameter maps are empty, so setting or reading a parameter throws.
    fields.content("controller", [this](const std::filesystem::path& contentDir) {
        controller_ =
            std::make_unique<AnimatorController>(AnimatorController::load(contentDir, controllerName_));
        floats_ = controller_->floats;
        bools_ = controller_->bools;
        state_ = controller_->start;
        stateSeconds_ = 0.0f;
    });
}

StateAnimator::~StateAnimator() = default;

void StateAnimator::onEnable() {
    // The cast yields a pointer to the interface that still shares ownership of this component.
    engineContext(*this).physicsWorld().addAnimated(
        std::dynamic_pointer_cast<RootMotionSource>(shared_from_this()));
}

bool StateAnimator::animating() const {
    SceneObject self = object();
    return self.valid() && self.activeInHierarchy();
}

const AnimatorController& StateAnimator::controller() const {
    if (!controller_) throw GameError("animator of '" + object().id() + "' has no controller loaded");
    return *controller_;
}

// Uses find and not operator[], so a misspelt name throws instead of quietly adding a parameter.
float& StateAnimator::floatSlot(const std::string& name) {
    auto found = floats_.find(name);
    if (found == floats_.end()) {
        throw GameError("animator '" + controllerName_ + "' has no float parameter \"" + name + "\"");
    }
    return found->second;
}

void StateAnimator::setFloat(const std::string& name, float value) {
    floatSlot(name) = value;
    // A direct set drops the damping speed, so a later damped set starts from rest and not with
    // old momentum.
    dampSpeeds_[name] = 0.0f;
}

void StateAnimator::setFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    float& slot = floatSlot(name);
    // The first damped set of a parameter creates its speed entry at zero; later calls carry it
    // on.
    slot = dampToward(slot, value, dampSpeeds_[name], dampTime, deltaTime);
}

float StateAnimator::getFloat(const std::string& name) const {
    auto found = floats_.find(name);
    if (found == floats_.end()) {
        throw GameError("animator '" + controllerName_ + "' has no float parameter \"" + name + "\"");
    }
    return found->second;
}

void StateAnimator::setBool(const std::string& name, bool value) {
    auto found = bools_.find(name);
    if (found == bools_.end()) {
        throw GameError("animator '" + controllerName_ + "' has no bool parameter \"" + name + "\"");
    }
    found->second = value;
}

bool StateAnimator::getBool(const std::string& name) const {
    auto found = bools_.find(name);
    if (found == bools_.end()) {
        throw GameError("animator '" + controllerName_ + "' has no bool parameter \"" + name + "\"");
    }
    return found->second;
}

float StateAnimator::normalizedTime() const {
    // Not wrapped to 0..1: with a cycle of 2 seconds, 5 seconds of playback give 2.5, two full
    // cycles and a half.
    return stateSeconds_ / controller().states.at(state_).cycle;
}

void StateAnimator::followTransition() {
    using Test = AnimatorController::Condition::Test;
    for (const auto& transition : controller().transitions) {
        // A rule from any state skips the state it leads to; otherwise it would restart that state
        // on each step while its conditions hold.
        bool leaves = transition.from.empty() ? transition.to != state_ : transition.from == state_;
        if (!leaves) continue;
        // Stays true for a transition without conditions, which is therefore taken as soon as its
        // state is reached.
        bool holds = true;
        for (const auto& condition : transition.conditions) {
            switch (condition.test) {
                case Test::IsTrue:
                    holds = holds && getBool(condition.parameter);
                    break;
                case Test::IsFalse:
                    holds = holds && !getBool(condition.parameter);
                    break;
                case Test::Above:
                    // Both float tests are strict, so a value equal to the threshold passes
                    // neither Above nor Below.
                    holds = holds && getFloat(condition.parameter) > condition.threshold;
                    break;
                case Test::Below:
                    holds = holds && getFloat(condition.parameter) < condition.threshold;
                    break;
            }
        }
        // The first match in file order wins, and returning here limits a step to one transition;
        // a chain of two needs two steps.
        if (holds) {
            state_ = transition.to;
            stateSeconds_ = 0.0f;
            return;
        }
    }
}

void StateAnimator::advance(float dt) {
    const AnimatorController& rules = controller();
    // Done before time is added, so a newly entered state plays this whole step.
    followTransition();
    float played = std::max(dt, 0.0f) * speed_;
    // A negative speed makes `played` negative; the clock then stands still and the root does not
    // move.
    stateSeconds_ += std::max(played, 0.0f);
    // Cleared first, so a step without root movement reports zero and not the previous step's
    // displacement.
    delta_ = Vec3{};
    const AnimatorController::State& state = rules.states.at(state_);
    // "Forward" is looked up just for states with speeds, and "Turn" just for a nonzero share, so
    // a controller that uses neither need not declare them.
    if (rootMotion_ && played > 0.0f && !state.speeds.empty()) {
        float groundSpeed = rules.groundSpeed(state, getFloat("Forward"));
        float bend = state.turn != 0.0f ? state.turn * getFloat("Turn") : 0.0f;
        SceneObject self = object();
        // The facing is flattened to the ground; an object looking straight up or down has almost
        // no length left to normalize, so the world's forward stands in.
        Vec3 facing = self.forward();
        facing.y = 0.0f;
        facing = facing.length() > 1e-6f ? facing.normalized() : kWorldForward;
        // Turning the facing about the vertical axis: positive turns forward toward right.
        Vec3 path{facing.x * std::cos(bend) + facing.z * std::sin(bend), 0.0f,
                  -facing.x * std::sin(bend) + facing.z * std::cos(bend)};
        // `played` already includes the playback speed: a dt of 0.02 at speed 2 plays 0.04
        // seconds, and at 3 metres per second the root moves 0.12 metres.
        delta_ = path * (groundSpeed * played);
    }
    // The controller takes the movement up; a failure of one behaviour does not keep it
    // from the others.
    for (const auto& component : object().node().components()) {
        Lifecycle::safely(*component, "onAnimatorMove", [&] { component->onAnimatorMove(); });
    }
}

}  // namespace mf
