#pragma once

#include <string>

#include "OperationArg.h"
#include "Routine.h"

namespace mf {

class AndroidBridge;
class AppServices;
class Component;
class EventLogger;
class GameTime;
class Input;
class Physics;
class PrefStore;
class SceneLoader;
class SceneObject;
class Settings;

// What the engine hands every component: the services, and the scheduling that belongs
// to the component (dropped with its scene).
class Context {
public:
    virtual ~Context() = default;

    virtual PrefStore& prefs() = 0;
    virtual AppServices& app() = 0;
    virtual SceneLoader& scenes() = 0;
    virtual GameTime& time() = 0;
    virtual Physics& physics() = 0;
    virtual Input& input() = 0;
    virtual EventLogger& analytics() = 0;
    virtual AndroidBridge& bridge() = 0;
    virtual const Settings& settings() = 0;
    // The scene's main camera, or an unset handle when the scene has none.
    virtual SceneObject mainCamera() = 0;

    // Runs operation `op` of `target` now, inside the guard every operation runs in: its
    // failure is traced and ends that operation only, never its caller.
    virtual void call(Component& target, const std::string& op, const OperationArg& arg) = 0;
    // Runs operation `op` of `owner` after `delaySeconds` of game time.
    virtual void invoke(Component& owner, const std::string& op, float delaySeconds) = 0;
    // Runs the routine's first step now; later steps when their waits are over.
    virtual RoutineHandle startRoutine(Component& owner, Routine routine) = 0;
    // Ends a routine; an empty or finished handle is ignored.
    virtual void stopRoutine(RoutineHandle handle) = 0;

    // A failure an operation swallowed: silent for the player, traced for engineers.
    virtual void reportFailure(const std::string& where, const std::string& what) = 0;
};

}  // namespace mf
