#pragma once

#include <exception>
#include <string>

#include "AppServices.h"
#include "Component.h"
#include "Context.h"
#include "PrefStore.h"
#include "Routine.h"

namespace mf {

// Base of the game's behaviours: a component with the guard that swallows an
// operation's failure, and scheduling that belongs to the behaviour.
class Behaviour : public Component {
protected:
    // Runs one operation's body; a failing step ends it silently for the player and is
    // reported with the behaviour's and the operation's name.
    template <class Body>
    void guard(const char* operation, Body&& body) noexcept {
        try {
            body();
        } catch (const std::exception& failure) {
            report(operation, failure.what());
        } catch (...) {
            report(operation, "unknown failure");
        }
    }

    void invoke(const std::string& operation, float delaySeconds) {
        context().invoke(*this, operation, delaySeconds);
    }
    RoutineHandle startRoutine(Routine routine) { return context().startRoutine(*this, std::move(routine)); }
    void stopRoutine(RoutineHandle handle) { context().stopRoutine(handle); }

    PrefStore& prefs() const { return context().prefs(); }
    AppServices& app() const { return context().app(); }

private:
    void report(const char* operation, const char* what) noexcept;
};

}  // namespace mf
