#pragma once

#include <string>

#include "AppServices.h"
#include "Component.h"
#include "Context.h"
#include "OperationArg.h"
#include "PrefStore.h"
#include "Routine.h"

namespace mf {

// Base of the game's behaviours: a component with the operations it lists in describe(),
// and scheduling that belongs to the behaviour. The engine runs every listed operation,
// lifecycle step, timed call and routine step inside one guard: a failing step ends that
// operation silently for the player and is traced as "<Component>.<operation>".
class Behaviour : public Component {
public:
    // Runs this behaviour's operation `op` as its own guarded operation: a failure in it
    // ends it alone, and the caller carries on. A behaviour that is not in a running
    // scene throws, like any missing reference.
    void call(const std::string& op, const OperationArg& arg = {}) { context().call(*this, op, arg); }

protected:
    void invoke(const std::string& operation, float delaySeconds) {
        context().invoke(*this, operation, delaySeconds);
    }
    RoutineHandle startRoutine(Routine routine) { return context().startRoutine(*this, std::move(routine)); }
    void stopRoutine(RoutineHandle handle) { context().stopRoutine(handle); }

    PrefStore& prefs() const { return context().prefs(); }
    AppServices& app() const { return context().app(); }
};

}  // namespace mf
