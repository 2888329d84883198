#pragma once

namespace mf {

class ComponentRegistry;

// The game's behaviours, by the names scene files use.
void registerGameBehaviours(ComponentRegistry& registry);

// Back to the statics of a fresh launch (the instances, the crocodile's flags, the prey
// count, the level timer's flag). Called once per launch, and by every new test world.
void resetGameStatics();

}  // namespace mf
