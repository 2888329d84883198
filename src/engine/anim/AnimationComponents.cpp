/*
 * Adds the state and rig animators to the registry it is given, which must outlive the call only.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/RigAnimator.h"
#include "engine/anim/StateAnimator.h"
#include "platform/ComponentRegistry.h"

namespace mf {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<StateAnimator>();
    registry.add<RigAnimator>();
}

}  // namespace mf
