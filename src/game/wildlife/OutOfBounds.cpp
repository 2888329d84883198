#include "wildlife/OutOfBounds.h"

#include "gameplay/GameManager.h"
#include "platform/Schema.h"
#include "wildlife/PlayerTag.h"

namespace mf {

void OutOfBounds::describe(Schema& s) {
    s.field("respawnPanel", respawnPanel);
}

void OutOfBounds::onTriggerEnter(SceneObject other) {
    if (other.tag() != kPlayerTag) return;
    GameManager& game = GameManager::instance.get();
    // Freeze first, so the crocodile does not fall on while the panel is up.
    game.call("stopPlayer");
    respawnPanel.setActive(true);
    game.call("checkRespawnCount");
}

}  // namespace mf
