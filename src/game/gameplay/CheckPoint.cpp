/*
 * Hands its marker to the game manager as the new respawn place when something tagged as the
 * player enters.
 */
#include "gameplay/CheckPoint.h"

#include "gameplay/GameManager.h"
#include "platform/Schema.h"
#include "wildlife/PlayerTag.h"

namespace mf {

void CheckPoint::describe(Schema& s) {
    s.field("marker", marker);
}

void CheckPoint::onTriggerEnter(SceneObject other) {
    if (other.tag() != kPlayerTag) return;
    GameManager::instance.get().call("saveCheckPoint", marker);
}

}  // namespace mf
