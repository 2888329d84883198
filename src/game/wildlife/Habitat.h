#pragma once

#include "platform/Behaviour.h"

namespace mf {

class Schema;

// How skittish the animals of one level are. It sits on the level's root object; every
// prey under it runs `pace` times its kind's speed and notices the crocodile from
// `wariness` times its kind's distance, so later levels are harder with the same animals.
class Habitat : public Behaviour {
public:
    static constexpr const char* kName = "Habitat";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    float pace = 1.0f;
    float wariness = 1.0f;
};

}  // namespace mf
