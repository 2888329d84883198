#pragma once

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "NodeHost.h"
#include "SceneContext.h"
#include "SceneNode.h"
#include "SceneSimulation.h"

namespace mf {

class Lifecycle;

// One loaded scene: its object tree with the id lookup, its physics world and the context
// its components see. Built first (nothing runs), then begun, then ended.
class Scene final : public NodeHost {
public:
    Scene(std::string name, EngineServices& services, Lifecycle& lifecycle);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneSimulation& physics() { return *physics_; }

    // Building.
    void addRoot(std::shared_ptr<SceneNode> root);
    // False when the id is taken.
    bool registerId(const std::shared_ptr<SceneNode>& node);

    // Every active object runs awake() and onEnable(), all before any start().
    void begin();
    // The objects marked to outlive the scene leave it.
    std::vector<std::shared_ptr<SceneNode>> takePersistentRoots();
    // Everything left goes inactive for good.
    void end();

    // Parts of the scene file held back until needed; let go when the scene goes.
    void keepParts(std::shared_ptr<PendingParts> parts);
    // What making held-back parts threw (broken content, a SceneError): kept and thrown
    // again by rethrowLateFault(), which the engine calls once the scene began and each frame.
    void noteLateFault(std::exception_ptr fault);
    void rethrowLateFault();

    std::shared_ptr<SceneNode> find(const std::string& id) const;
    const std::vector<std::shared_ptr<SceneNode>>& roots() const { return roots_; }
    // The active Camera marked main, or an unset handle.
    SceneObject mainCamera() const;

    // NodeHost
    bool live() const override { return live_; }
    Lifecycle& lifecycle() override { return lifecycle_; }
    Context& context() override { return context_; }
    Trace& trace() override;
    void removeRoot(const SceneNode& root) override;
    void forget(const SceneNode& node) override;

private:
    std::string name_;
    EngineServices& services_;
    Lifecycle& lifecycle_;
    SceneContext context_;
    // Declared before the objects so that it outlives their components.
    std::unique_ptr<SceneSimulation> physics_;
    std::vector<std::shared_ptr<SceneNode>> roots_;
    std::unordered_map<std::string, std::weak_ptr<SceneNode>> ids_;
    std::vector<std::shared_ptr<PendingParts>> heldBack_;
    std::exception_ptr lateFault_;
    bool live_ = false;
};

}  // namespace mf
