#include "wildlife/OutOfBounds.h"

#include "gameplay/GameManager.h"
#include "platform/Schema.h"
#include "wildlife/PlayerTag.h"

namespace mf {

void OutOfBounds::describe(Schema& s) {
    s.field("respawnPanel", respawnPanel);
}

void OutOfBounds::onTriggerEnter(SceneObject other) {
    guard("onTriggerEnter", [&] {
        if (other.tag() != kPlayerTag) return;
        GameManager& game = GameManager::instance.get();
        // Freeze first, so the crocodile does not fall on while the panel is up.
        game.stopPlayer();
        respawnPanel.setActive(true);
        game.checkRespawnCount();
    });
}

}  // namespace mf
