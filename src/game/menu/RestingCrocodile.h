#pragma once

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace mf {

// The main menu's backdrop: of the crocodiles lying on the lake shore, shows the one the
// player has chosen, and follows a new choice. A stored choice out of range shows the first.
class RestingCrocodile : public Behaviour {
public:
    static constexpr const char* kName = "RestingCrocodile";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void update(float dt) override;

    ObjectList crocodiles;

private:
    int shown_ = -1;
};

}  // namespace mf
