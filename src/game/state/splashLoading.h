#pragma once

#include "platform/Behaviour.h"
#include "platform/Schema.h"

namespace mf {

// The splash scene's controller: the splash stays 3.5 game seconds, then the menu loads
// behind it.
class splashLoading : public Behaviour {
public:
    static constexpr const char* kName = "splashLoading";
    static constexpr float kSplashSeconds = 3.5f;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void start() override;

    void loadScene();
};

}  // namespace mf
