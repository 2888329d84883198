#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Instance.h"
#include "platform/List.h"
#include "platform/Schema.h"
#include "platform/TextLabel.h"

namespace mf {

// The prey count of the level being played, shown in two labels. The count is
// process-wide and is not clamped: eating more than the list holds takes it below 0.
class StartEnemies : public Behaviour {
public:
    static constexpr const char* kName = "StartEnemies";

    static inline int32_t EnemyCount = 0;
    static inline Instance<StartEnemies> instance;
    static void resetStatics();

    ObjectList Enemy;
    TextLabel TotalEnemies;
    TextLabel RemainEnemies;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void awake() override;
    // A level without its labels is broken content: the step stops, and the engine reports it.
    void start() override;
};

}  // namespace mf
