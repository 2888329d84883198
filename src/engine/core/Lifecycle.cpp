/*
 * Defers component starts and object removals so that they run in batches at chosen points. The
 * queues hold weak pointers, so waiting here keeps no object alive and entries whose object has
 * gone are skipped. Both loops run until their queue is empty, which includes work added by the
 * callbacks themselves.
 */
#include "Lifecycle.h"

#include "NodeHost.h"
#include "SceneNode.h"

namespace mf {

void Lifecycle::queueStart(const std::shared_ptr<SceneNode>& node, size_t componentIndex) {
    starts_.push_back({node, componentIndex});
}

void Lifecycle::runPendingStarts() {
    while (!starts_.empty()) {
        std::vector<PendingStart> batch;
        // Swapped out first, because a start that queues another would otherwise grow the vector
        // being iterated.
        batch.swap(starts_);
        for (const PendingStart& pending : batch) {
            if (auto node = pending.node.lock()) node->startComponent(pending.index);
        }
    }
}

void Lifecycle::queueRemoval(const std::shared_ptr<SceneNode>& node) {
    removals_.push_back(node);
}

void Lifecycle::removeDestroyed() {
    while (!removals_.empty()) {
        std::vector<std::weak_ptr<SceneNode>> batch;
        batch.swap(removals_);
        for (const auto& weak : batch) {
            auto node = weak.lock();
            if (!node) continue;
            // Shut down while still attached to its parent and host. The locked pointer keeps the
            // node alive through the detaching below.
            node->shutDown();
            NodeHost* host = node->host();
            if (SceneNode* parent = node->parent()) {
                parent->removeChild(*node);
            } else if (host) {
                host->removeRoot(*node);
            }
            if (host) host->forget(*node);
        }
    }
}

void Lifecycle::forgetExpired() {
    std::erase_if(starts_, [](const PendingStart& pending) { return pending.node.expired(); });
    std::erase_if(removals_, [](const auto& weak) { return weak.expired(); });
}

void Lifecycle::report(Component& component, const std::string& step, const std::string& what) noexcept {
    try {
        // Anything thrown here must be swallowed, since an exception leaving a noexcept function
        // ends the program.
        component.context().reportFailure(std::string(component.componentName()) + "." + step, what);
    } catch (...) {
        // A component outside any scene has nobody to tell.
    }
}

}  // namespace mf
