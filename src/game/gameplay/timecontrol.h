#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Instance.h"
#include "platform/Schema.h"
#include "platform/TextLabel.h"

namespace mf {

// The level's countdown: a number and a bar that drains faster as time runs short.
// When it runs out the crocodile dies, and the level fails two seconds later.
class timecontrol : public Behaviour {
public:
    static constexpr const char* kName = "timecontrol";
    static constexpr float kFailDelaySeconds = 2.0f;
    static inline Instance<timecontrol> instance;
    // 1: the countdown runs; anything else: it does not.
    static inline int32_t StopLevelTime = 0;

    TextLabel leveltime;
    ObjectList deadCroc;  // one dead model per selectable crocodile
    float timeofEach = 0.0f;
    FillImage timeBar;

    // Whole seconds, halves away from zero; never "-0".
    static std::string wholeSeconds(float seconds);
    // The whole seconds the text shows for the time left now.
    int32_t shownSeconds() const;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void awake() override;
    void start() override;
    void update(float dt) override;

    void LvlFailed();

private:
    void timeUp();
    void showDeadCrocodile(bool shown);
};

}  // namespace mf
