#pragma once

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace mf {

class Schema;

// The catch volume under a level: a crocodile that falls off the world is frozen, the
// respawn panel comes up and the fall counts as a hit. The panel's button brings it back
// to its last checkpoint.
class OutOfBounds : public Behaviour {
public:
    static constexpr const char* kName = "OutOfBounds";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void onTriggerEnter(SceneObject other) override;

    SceneObject respawnPanel;
};

}  // namespace mf
