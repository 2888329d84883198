#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Instance.h"
#include "platform/SceneObject.h"
#include "platform/Schema.h"

namespace mf {

// Builds the stored level around the stored crocodile when the gameplay scene loads,
// and is where the other gameplay behaviours find that crocodile and the touch controls.
class LevelManager : public Behaviour {
public:
    static constexpr const char* kName = "LevelManager";
    static inline Instance<LevelManager> instance;

    ObjectList levels;    // entry n-1: the objects of level n
    ObjectList startPos;  // entry n-1: the start marker of level n
    ObjectList players;   // one crocodile object per selectable crocodile
    SceneObject player;   // the crocodile of this attempt
    SceneObject Controls;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void awake() override;

    void nextLevel();
    void restart();

private:
    int32_t levelNumber = 0;
};

}  // namespace mf
