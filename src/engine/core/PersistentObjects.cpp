/*
 * Holds the root objects that outlive a scene and acts as their host. A root enters through
 * adopt(), which points it at this host before storing it, and leaves through removeRoot() or
 * clear().
 */
#include "PersistentObjects.h"

#include <algorithm>

namespace mf {

PersistentObjects::PersistentObjects(EngineServices& services, Lifecycle& lifecycle)
    : services_(services), lifecycle_(lifecycle), context_(services, nullptr) {}

PersistentObjects::~PersistentObjects() {
    clear();
}

Trace& PersistentObjects::trace() {
    return services_.trace;
}

void PersistentObjects::adopt(const std::shared_ptr<SceneNode>& root) {
    root->rehost(this);
    roots_.push_back(root);
}

std::shared_ptr<SceneNode> findInTree(const std::shared_ptr<SceneNode>& node, const std::string& id) {
    // A destroyed node hides its whole subtree from the search.
    if (node->destroyed()) return nullptr;
    if (node->id() == id) return node;
    for (const auto& child : node->children()) {
        if (auto found = findInTree(child, id)) return found;
    }
    return nullptr;
}

std::shared_ptr<SceneNode> PersistentObjects::find(const std::string& id) const {
    for (const auto& root : roots_) {
        if (auto found = findInTree(root, id)) return found;
    }
    return nullptr;
}

void PersistentObjects::clear() {
    // Walks a copy, so a root that takes itself out through removeRoot() while shutting down does
    // not disturb the loop.
    auto roots = roots_;
    for (const auto& root : roots) root->shutDown();
    roots_.clear();
}

void PersistentObjects::removeRoot(const SceneNode& root) {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &root; });
}

}  // namespace mf
