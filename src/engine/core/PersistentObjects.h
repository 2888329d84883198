#pragma once

#include <memory>
#include <string>
#include <vector>

#include "NodeHost.h"
#include "SceneContext.h"
#include "SceneNode.h"

namespace mf {

// The objects kept across scene loads (the launch's analytics object and the like).
class PersistentObjects final : public NodeHost {
public:
    PersistentObjects(EngineServices& services, Lifecycle& lifecycle);
    ~PersistentObjects() override;
    PersistentObjects(const PersistentObjects&) = delete;
    PersistentObjects& operator=(const PersistentObjects&) = delete;

    void adopt(const std::shared_ptr<SceneNode>& root);
    const std::vector<std::shared_ptr<SceneNode>>& roots() const { return roots_; }
    std::shared_ptr<SceneNode> find(const std::string& id) const;
    // Ends them all (the engine's end).
    void clear();

    bool live() const override { return true; }
    Lifecycle& lifecycle() override { return lifecycle_; }
    Context& context() override { return context_; }
    Trace& trace() override;
    void removeRoot(const SceneNode& root) override;
    void forget(const SceneNode&) override {}

private:
    EngineServices& services_;
    Lifecycle& lifecycle_;
    SceneContext context_;
    std::vector<std::shared_ptr<SceneNode>> roots_;
};

// The first object of that id in the subtree, not destroyed; nullptr when there is none.
std::shared_ptr<SceneNode> findInTree(const std::shared_ptr<SceneNode>& node, const std::string& id);

}  // namespace mf
