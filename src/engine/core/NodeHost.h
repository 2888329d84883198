#pragma once

#include <memory>

namespace mf {

class Context;
class Lifecycle;
class SceneNode;
class Trace;

// What holds a tree of scene nodes: a loaded scene, or the objects kept across scene loads.
class NodeHost {
public:
    virtual ~NodeHost() = default;
    // Lifecycle steps and trace lines happen only once the host runs (not while a scene is
    // still being built).
    virtual bool live() const = 0;
    virtual Lifecycle& lifecycle() = 0;
    virtual Context& context() = 0;
    virtual Trace& trace() = 0;
    // A destroyed root leaves the host; `forget` drops the ids of a removed subtree.
    virtual void removeRoot(const SceneNode& root) = 0;
    virtual void forget(const SceneNode& node) = 0;
};

}  // namespace mf
