#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Context.h"

namespace mf {

class SceneNode;

// The engine-wide queues of the lifecycle: first-frame steps waiting to run, and
// destroyed objects waiting to be removed at the end of the current frame step.
class Lifecycle {
public:
    void queueStart(const std::shared_ptr<SceneNode>& node, size_t componentIndex);
    // Runs start() of every queued component still enabled, including ones queued meanwhile.
    void runPendingStarts();

    void queueRemoval(const std::shared_ptr<SceneNode>& node);
    // Removes the objects destroyed so far (their enabled components get onDisable first).
    void removeDestroyed();

    // Drops queued work of objects that are gone (scene end).
    void forgetExpired();

    // Runs one step of a component; a failure escaping it is reported as "<Name>.<step>".
    template <class Step>
    static void safely(Component& component, const char* step, Step&& body) noexcept {
        try {
            body();
        } catch (const std::exception& failure) {
            report(component, step, failure.what());
        } catch (...) {
            report(component, step, "unknown failure");
        }
    }
    static void report(Component& component, const std::string& step, const std::string& what) noexcept;

private:
    struct PendingStart {
        std::weak_ptr<SceneNode> node;
        size_t index;
    };
    std::vector<PendingStart> starts_;
    std::vector<std::weak_ptr<SceneNode>> removals_;
};

}  // namespace mf
