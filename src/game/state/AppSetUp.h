#pragma once

#include "platform/Behaviour.h"

namespace mf {

// The app-wide settings every way into the game starts with, the menu's as well as a
// level or the autoplay entered straight from the command line: the screen never sleeps,
// the volume is the stored sound setting's, and the game runs at time scale 1. It sits
// among the objects every launch loads first, and acts in its creation step, before any
// set-up of the first scene runs.
class AppSetUp : public Behaviour {
public:
    static constexpr const char* kName = "AppSetUp";

    const char* componentName() const override { return kName; }
    void awake() override;
};

}  // namespace mf
