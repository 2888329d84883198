/*
 * Ties the game's own component types to the engine: one function adds them to a registry, the
 * other puts static state back to its starting values. Statics outlive the objects of a scene, so
 * a new one that must not leak into the next world needs its reset here or in a function called
 * from here.
 */
#include "Game.h"

#include "character/CharacterInput.h"
#include "character/ThirdPersonCharacter.h"
#include "gameplay/CheckPoint.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelBrief.h"
#include "gameplay/LevelManager.h"
#include "gameplay/timecontrol.h"
#include "hunting/PlayerCollision.h"
#include "hunting/StartEnemies.h"
#include "menu/GUIManager.h"
#include "menu/RestingCrocodile.h"
#include "platform/ComponentRegistry.h"
#include "services/ANALYTICS.h"
#include "services/ShareBtn.h"
#include "state/AppSetUp.h"
#include "state/splashLoading.h"
#include "wildlife/Habitat.h"
#include "wildlife/OutOfBounds.h"
#include "wildlife/Prey.h"
#include "wildlife/SnapToGround.h"

namespace mf {

// Each type is named as a template argument, so a new behaviour needs both its header above and a
// line here.
void registerGameBehaviours(ComponentRegistry& registry) {
    registry.add<AppSetUp>();
    registry.add<splashLoading>();
    registry.add<ANALYTICS>();
    registry.add<LevelManager>();
    registry.add<GameManager>();
    registry.add<timecontrol>();
    registry.add<ThirdPersonCharacter>();
    registry.add<CharacterInput>();
    registry.add<StartEnemies>();
    registry.add<PlayerCollision>();
    registry.add<GUIManager>();
    registry.add<RestingCrocodile>();
    registry.add<ShareBtn>();
    registry.add<CheckPoint>();
    registry.add<LevelBrief>();
    registry.add<Habitat>();
    registry.add<OutOfBounds>();
    registry.add<Prey>();
    registry.add<SnapToGround>();
}

void resetGameStatics() {
    ANALYTICS::instance.reset();
    LevelManager::instance.reset();
    GameManager::instance.reset();
    timecontrol::instance.reset();
    // This flag is a static of its own, not part of the instance, so dropping the instance leaves
    // it untouched.
    timecontrol::StopLevelTime = 0;
    ThirdPersonCharacter::resetStatics();
    StartEnemies::resetStatics();
}

}  // namespace mf
