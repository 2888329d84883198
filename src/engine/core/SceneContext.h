/*
 * Hands components references into the shared EngineServices, and finds physics, the physics world
 * and the main camera through a scene. Neither the services nor the scene is owned, so both must
 * outlive the context. input() and controls() return the same object, the first through its Input
 * interface and the second as the full InputState.
 */
#pragma once

#include "EngineContext.h"
#include "EngineServices.h"
#include "InputState.h"

namespace mf {

class Scene;

// The context of one scene's components; with no scene it serves the objects kept across
// scene loads and speaks for whichever scene runs.
class SceneContext final : public EngineContext {
public:
    SceneContext(EngineServices& services, Scene* scene) : services_(services), scene_(scene) {}

    PrefStore& prefs() override { return services_.prefs; }
    AppServices& app() override { return services_.app; }
    SceneLoader& scenes() override { return services_.scenes; }
    GameTime& time() override { return services_.time; }
    Physics& physics() override;
    Input& input() override { return services_.input; }
    EventLogger& analytics() override { return services_.analytics; }
    AndroidBridge& bridge() override;
    const Settings& settings() override { return services_.settings; }
    SceneObject mainCamera() override;

    void call(Component& target, const std::string& op, const OperationArg& arg) override;
    void invoke(Component& owner, const std::string& op, float delaySeconds) override;
    RoutineHandle startRoutine(Component& owner, Routine routine) override;
    void stopRoutine(RoutineHandle handle) override;
    void reportFailure(const std::string& where, const std::string& what) override;

    Trace& trace() override { return services_.trace; }
    PhysicsWorld& physicsWorld() override;
    AudioOut& audio() override { return services_.audio; }
    InputState& controls() override { return services_.input; }
    const std::filesystem::path& contentDir() override { return services_.contentDir; }

private:
    Scene& scene();

    EngineServices& services_;
    // Null makes scene() read services_.current at each call, so a context without a scene of its
    // own follows scene changes without being rebuilt.
    Scene* scene_;
};

}  // namespace mf
