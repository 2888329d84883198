#pragma once

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace mf {

class Schema;

// A trigger volume on the way through a level: when the crocodile walks into it, its
// marker becomes the place a fallen crocodile comes back to.
class CheckPoint : public Behaviour {
public:
    static constexpr const char* kName = "CheckPoint";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void onTriggerEnter(SceneObject other) override;

    SceneObject marker;  // whose pose is saved
};

}  // namespace mf
