#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Rotation.h"
#include "platform/Component.h"
#include "platform/Node.h"

namespace mf {

class NodeHost;

// Told whenever an object's world pose may have changed, so a watcher keeps its own list of
// what moved instead of asking every object.
class PoseWatch {
public:
    virtual void poseMayHaveChanged() = 0;

protected:
    ~PoseWatch() = default;
};

// What a scene file holds back of an object that starts switched off (its components and
// children): built the first time the object is switched on or its components are looked at.
class PendingParts {
public:
    virtual ~PendingParts() = default;
    virtual void complete() = 0;
    // The scene is going: nothing is made any more.
    virtual void abandon() = 0;
};

// One object of a scene: its own active flag and the effective one through its parents,
// a local pose under its parent, children and components. It runs its components'
// lifecycle steps as it becomes active or inactive in the hierarchy.
class SceneNode final : public Node, public std::enable_shared_from_this<SceneNode> {
public:
    SceneNode(std::string id, std::string tag, bool active, NodeHost* host);

    const std::string& id() const override { return id_; }
    const std::string& tag() const override { return tag_; }

    bool activeSelf() const override { return activeSelf_; }
    bool activeInHierarchy() const override { return activeInHierarchy_; }
    void setActive(bool active) override;

    std::shared_ptr<Node> parentNode() const override { return parent_.lock(); }
    size_t childCount() const override { return children_.size(); }
    std::shared_ptr<Node> childNode(size_t index) const override;

    Vec3 position() const override;
    void setPosition(Vec3 position) override;
    Vec3 eulerAngles() const override;
    void setEulerAngles(Vec3 degrees) override;
    Vec3 transformDirection(Vec3 local) const override;
    Vec3 inverseTransformDirection(Vec3 world) const override;

    void destroy() override;
    // Counts as destroyed from now on, with everything under it, without being queued for
    // removal: the objects of a scene that was left but is not freed yet.
    void markGone();
    bool destroyed() const override { return destroyed_ || underDestroyed_; }
    void markPersistent() override;

    // Changes whenever this object's world pose may have changed (it or an ancestor moved,
    // turned or changed parent), once the pose has been read since. Equal numbers mean an
    // equal pose, so physics copies only the poses of objects that moved.
    uint64_t poseVersion() const { return poseVersion_; }
    // Counts pose changes of every object: while it stands still, no object moved.
    static uint64_t poseChanges() { return poseChanges_.load(std::memory_order_relaxed); }
    // A watcher hears of every change of poseVersion() from now on, until it is unwatched.
    void watchPose(PoseWatch& watch) { poseWatches_.push_back(&watch); }
    void unwatchPose(const PoseWatch& watch) { std::erase(poseWatches_, &watch); }

    const std::vector<std::shared_ptr<Component>>& components() const override {
        completeParts();
        return components_;
    }
    // This node's components and children come from `parts`, which calls partsArrived() first.
    void awaitParts(std::shared_ptr<PendingParts> parts) { pending_ = std::move(parts); }
    void partsArrived() { pending_.reset(); }
    // Builds what is held back now rather than at the first look.
    void completeParts() const {
        if (pending_) buildPendingParts();
    }

    // Engine side.
    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalPosition(Vec3 position);
    void setLocalEulerAngles(Vec3 degrees);

    SceneNode* parent() const { return parent_.lock().get(); }
    const std::vector<std::shared_ptr<SceneNode>>& children() const { return children_; }
    void addChild(const std::shared_ptr<SceneNode>& child);
    void removeChild(const SceneNode& child);
    void addComponent(std::shared_ptr<Component> component);

    NodeHost* host() const { return host_; }
    // Moves this subtree to another host, its components with it.
    void rehost(NodeHost* host);
    // Marked (itself or its root) to outlive scene loads.
    bool persistent() const;

    // Brings the effective flags of this subtree up to date with its parent's, running
    // awake/onEnable/onDisable where they change.
    void refresh();
    // The whole subtree goes inactive for good (scene end, removal): onDisable where enabled.
    void shutDown();

    // Runs one repeated step (a Component::Step bit) on the enabled components of the active,
    // not destroyed objects of this subtree that ran start(), in tree order. A subtree found
    // with nothing to run is marked and skipped until something in it may run again (stir()).
    template <class Run>
    void runStep(uint8_t step, Run&& run) {
        if (!activeInHierarchy_ || destroyed_) {
            idleSteps_ |= step;
            return;
        }
        if (idleSteps_ & step) return;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_ || destroyed_) return;
            if (states_[i].enabled && states_[i].started && !(components_[i]->idleSteps() & step)) {
                run(*components_[i]);
            }
        }
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->runStep(step, run);
        if (idleNow(step)) idleSteps_ |= step;
    }
    // The same over every enabled component, started or not.
    template <class Visit>
    void forEachEnabled(Visit&& visit) {
        if (!activeInHierarchy_ || destroyed_) return;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_ || destroyed_) return;
            if (states_[i].enabled) visit(*components_[i]);
        }
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachEnabled(visit);
    }

    bool componentEnabled(size_t index) const { return index < states_.size() && states_[index].enabled; }
    // Runs start() if the component is still due it. Called by the lifecycle queue.
    void startComponent(size_t index);

private:
    struct State {
        bool awoken = false;
        bool enabled = false;
        bool started = false;
        bool startQueued = false;
    };

    void apply(bool parentActive);
    // Something in this subtree may run again: this object and its marked ancestors lose
    // their idle marks. An unmarked object has no marked ancestor that relies on it.
    void stir();
    bool idleNow(uint8_t step) const;
    void enable(size_t index);
    void disable(size_t index);
    bool running() const;
    // The world pose is kept until this object's or an ancestor's pose changes: physics and
    // the renderer read it for every object every step.
    struct WorldPose {
        Vec3 position;
        Rotation rotation;
    };
    const WorldPose& worldPose() const;
    void invalidateWorldPose();
    void setUnderDestroyed(bool under);
    Rotation worldRotation() const { return worldPose().rotation; }

    std::string id_;
    std::string tag_;
    bool activeSelf_;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool underDestroyed_ = false;  // an ancestor is destroyed
    bool persistent_ = false;
    uint8_t idleSteps_ = 0;  // Component::Step bits with nothing to run in this subtree
    NodeHost* host_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    mutable WorldPose world_;
    mutable bool worldValid_ = false;  // when set, every ancestor's is set too
    mutable Vec3 worldEuler_;          // eulerAngles(), kept while the world pose is
    mutable bool eulerValid_ = false;  // counts only while worldValid_ is set
    uint64_t poseVersion_ = 0;
    static std::atomic<uint64_t> poseChanges_;  // scenes are built on a loading thread too
    std::vector<PoseWatch*> poseWatches_;
    std::weak_ptr<SceneNode> parent_;
    std::vector<std::shared_ptr<SceneNode>> children_;
    void buildPendingParts() const;

    std::vector<std::shared_ptr<Component>> components_;
    mutable std::shared_ptr<PendingParts> pending_;
    std::vector<State> states_;
};

// The engine node behind a component, or nullptr when it has none any more.
std::shared_ptr<SceneNode> nodeOf(const Component& component);

}  // namespace mf
