/*
 * Takes the starting prey count from the length of the level's own list and writes it to both
 * labels, so the total and the remainder begin equal.
 */
#include "hunting/StartEnemies.h"

#include <string>

namespace mf {

void StartEnemies::resetStatics() {
    EnemyCount = 0;
    instance.reset();
}

void StartEnemies::describe(Schema& s) {
    s.field("Enemy", Enemy);
    s.field("TotalEnemies", TotalEnemies);
    s.field("RemainEnemies", RemainEnemies);
}

void StartEnemies::awake() {
    instance.set(*this);
}

void StartEnemies::start() {
    EnemyCount = Enemy.size();
    TotalEnemies.setText(std::to_string(EnemyCount));
    RemainEnemies.setText(std::to_string(EnemyCount));
}

}  // namespace mf
