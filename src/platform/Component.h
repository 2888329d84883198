#pragma once

#include <cstdint>
#include <memory>

#include "SceneObject.h"

namespace mf {

class Context;
class Schema;

// Anything attached to a scene object: the engine's own parts (texts, bodies, animators)
// and the game's behaviours. The engine calls the lifecycle steps; a component only
// reacts to the ones it overrides.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    // The name scene files use for this kind of component.
    virtual const char* componentName() const = 0;
    virtual void describe(Schema& schema);

    // Lifecycle, in the order the engine runs them.
    virtual void awake() {}  // when the object first becomes active
    virtual void start() {}  // once, before the first update
    // Every frame while active, in game seconds; and every physics step while active. Left as
    // they are, they tell the engine on their first call that this kind has nothing to do
    // there, and it stops calling them, so an override must not call these.
    virtual void update(float /*dt*/) { idleSteps_ |= kUpdateStep; }
    virtual void fixedUpdate(float /*dt*/) { idleSteps_ |= kFixedUpdateStep; }
    virtual void onEnable() {}   // each time the object becomes active in the hierarchy
    virtual void onDisable() {}  // each time it stops being active
    virtual void onTriggerEnter(SceneObject /*other*/) {}
    virtual void onTriggerExit(SceneObject /*other*/) {}
    virtual void onFocus(bool /*gained*/) {}
    virtual void onAnimatorMove() {}  // the object's animator offers its root movement

    SceneObject object() const { return SceneObject(node_); }
    Context& context() const;

    // Engine only: the repeated steps, as bits, and which of them this component leaves empty.
    enum Step : uint8_t { kUpdateStep = 1, kFixedUpdateStep = 2 };
    uint8_t idleSteps() const { return idleSteps_; }

    // Engine only: where the component lives.
    void attach(std::weak_ptr<Node> node, Context* context) {
        node_ = std::move(node);
        context_ = context;
    }

private:
    std::weak_ptr<Node> node_;
    Context* context_ = nullptr;
    uint8_t idleSteps_ = 0;
};

}  // namespace mf
