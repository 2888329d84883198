/*
 * Answers component requests that depend on a scene, and passes timed work to the shared
 * scheduler. Scene requests go through scene(), which prefers this context's own scene to the
 * running one and throws when there is neither. Invokes and routines are handed over with the
 * current game time, and a reported failure goes both to the trace and to the log.
 */
#include "SceneContext.h"

#include "Log.h"
#include "Operations.h"
#include "Scene.h"
#include "Scheduler.h"
#include "platform/Errors.h"

namespace mf {

Scene& SceneContext::scene() {
    Scene* scene = scene_ ? scene_ : services_.current;
    if (!scene) throw GameError("no scene is running");
    return *scene;
}

Physics& SceneContext::physics() {
    return scene().physics();
}
PhysicsWorld& SceneContext::physicsWorld() {
    return scene().physics().world();
}

AndroidBridge& SceneContext::bridge() {
    if (!services_.bridge) throw GameError("no platform bridge on this launch");
    return *services_.bridge;
}

SceneObject SceneContext::mainCamera() {
    return scene().mainCamera();
}

void SceneContext::call(Component& target, const std::string& op, const OperationArg& arg) {
    Operations::run(target, op, arg);
}

void SceneContext::invoke(Component& owner, const std::string& op, float delaySeconds) {
    // The scheduler takes a due time, not a delay, so the delay is added to the current game time.
    services_.scheduler.invoke(owner, op, services_.gameUs + Scheduler::microseconds(delaySeconds));
}

RoutineHandle SceneContext::startRoutine(Component& owner, Routine routine) {
    return services_.scheduler.start(owner, std::move(routine), services_.gameUs);
}

void SceneContext::stopRoutine(RoutineHandle handle) {
    services_.scheduler.stop(handle);
}

void SceneContext::reportFailure(const std::string& where, const std::string& what) {
    services_.trace.line("error", where + ": " + what);
    services_.log.debug("swallowed failure in " + where + ": " + what);
}

}  // namespace mf
