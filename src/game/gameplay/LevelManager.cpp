#include "gameplay/LevelManager.h"

#include "platform/SceneLoader.h"
#include "services/ANALYTICS.h"
#include "state/Prefs.h"

namespace mf {

void LevelManager::describe(Schema& s) {
    s.field("levels", levels);
    s.field("startPos", startPos);
    s.field("players", players);
    s.field("Controls", Controls);
    s.operation("nextLevel", [this] { nextLevel(); });
    s.operation("restart", [this] { restart(); });
}

void LevelManager::awake() {
    // Set before anything can fail, so the touch controls stay reachable whatever happens.
    instance.set(*this);
    levelNumber = prefs().getInt(Prefs::kLevelNumber);
    levels.at(int64_t{levelNumber} - 1).setActive(true);
    player = players.at(prefs().getInt(Prefs::kCurrentPlayer));
    const SceneObject& start = startPos.at(int64_t{levelNumber} - 1);
    player.setPosition(start.position());
    player.setEulerAngles(start.eulerAngles());
    // Shown only once it stands on its marker.
    player.setActive(true);
    if (ANALYTICS::instance.exists()) ANALYTICS::instance->call("levelStartAnalytics");
}

void LevelManager::nextLevel() {
    context().scenes().loadInBackground("MainMenu");
}

void LevelManager::restart() {
    context().scenes().loadInBackground("Touch");
}

}  // namespace mf
