#pragma once

#include "platform/Behaviour.h"
#include "platform/Instance.h"
#include "platform/Schema.h"

namespace mf {

// Reports the start, failure and completion of each level to the analytics logger. Its
// object outlives scene loads, so one made at launch serves every gameplay scene.
class ANALYTICS : public Behaviour {
public:
    static constexpr const char* kName = "ANALYTICS";
    static inline Instance<ANALYTICS> instance;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void awake() override;

    void levelStartAnalytics();
    // Their callers call them straight, not through call(): a failure here ends the
    // caller, whose last step they are.
    void levelFailAnalytics();
    void levelCompleteAnalytics();

private:
    void log(const char* word);
};

}  // namespace mf
