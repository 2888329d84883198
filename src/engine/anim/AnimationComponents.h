#pragma once

namespace mf {

class ComponentRegistry;

// Animator (a controller's own, with root motion) and ModelAnimator (a model's
// procedural clips): the engine's animation components.
void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace mf
