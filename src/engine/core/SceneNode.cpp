/*
 * Keeps one object of the scene tree: whether it is active, the callbacks of its components, its
 * pose and its destruction. A change of the active flag runs down the tree through apply(), which
 * wakes, enables or disables components, while start() comes later by way of the lifecycle's
 * queue. World poses are worked out on demand and dropped down the tree when a local pose changes.
 * Until the host is live, setActive() only records the flag. Callbacks can re-enter these methods,
 * so the loops around them go by index and hold objects by shared pointer.
 */
#include "SceneNode.h"

#include <algorithm>

#include "Lifecycle.h"
#include "NodeHost.h"
#include "Trace.h"
#include "platform/Component.h"
#include "platform/Errors.h"

namespace mf {

std::atomic<uint64_t> SceneNode::poseChanges_{0};

SceneNode::SceneNode(std::string id, std::string tag, bool active, NodeHost* host)
    : id_(std::move(id)), tag_(std::move(tag)), activeSelf_(active), host_(host) {}

bool SceneNode::running() const {
    return host_ && host_->live();
}

void SceneNode::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!running()) return;
    host_->trace().line(active ? "show" : "hide", id_);
    refresh();
}

void SceneNode::refresh() {
    if (!running()) return;
    SceneNode* parentNode = parent();
    apply(parentNode ? parentNode->activeInHierarchy_ : true);
}

void SceneNode::stir() {
    // The climb may stop at the first node already at 0. This relies on no ancestor being marked
    // idle above a node that is not.
    for (SceneNode* node = this; node && node->idleSteps_ != 0; node = node->parent()) node->idleSteps_ = 0;
}

// Reads the children's stored marks instead of asking them, so children have to be marked before
// their parent. `step` is a bit mask, and components not yet enabled or started do not keep the
// node busy.
bool SceneNode::idleNow(uint8_t step) const {
    if (!activeInHierarchy_ || destroyed_) return true;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (states_[i].enabled && states_[i].started && !(components_[i]->idleSteps() & step)) return false;
    }
    return std::all_of(children_.begin(), children_.end(), [step](const std::shared_ptr<SceneNode>& child) {
        return (child->idleSteps_ & step) != 0;
    });
}

void SceneNode::buildPendingParts() const {
    // This copy keeps the parts alive should complete() cause pending_ to be let go.
    std::shared_ptr<PendingParts> parts = pending_;
    parts->complete();
}

void SceneNode::apply(bool parentActive) {
    bool effective = parentActive && activeSelf_;
    if (effective == activeInHierarchy_) return;
    auto keep = shared_from_this();
    // Held-back parts must be in place before the flag turns, or the loop below would miss their
    // components.
    completeParts();
    activeInHierarchy_ = effective;
    stir();
    // A step may switch this object again; stop as soon as the flag no longer says so.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != effective) break;
        if (effective) {
            enable(i);
        } else {
            disable(i);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        // Passes the flag as it now stands, not `effective`: if an onEnable() switched this object
        // off, the children get false.
        child->apply(activeInHierarchy_);
    }
}

void SceneNode::enable(size_t index) {
    std::shared_ptr<Component> component = components_[index];
    if (states_[index].enabled) return;
    if (!states_[index].awoken) {
        states_[index].awoken = true;
        Lifecycle::safely(*component, "awake", [&] { component->awake(); });
        // awake() may have switched the object off. It then counts as awoken but not enabled, and
        // onEnable() waits until the object is active again.
        if (!activeInHierarchy_) return;
    }
    states_[index].enabled = true;
    stir();
    if (!states_[index].started && !states_[index].startQueued) {
        states_[index].startQueued = true;
        host_->lifecycle().queueStart(shared_from_this(), index);
    }
    Lifecycle::safely(*component, "onEnable", [&] { component->onEnable(); });
}

void SceneNode::disable(size_t index) {
    std::shared_ptr<Component> component = components_[index];
    if (!states_[index].enabled) return;
    states_[index].enabled = false;
    Lifecycle::safely(*component, "onDisable", [&] { component->onDisable(); });
}

void SceneNode::startComponent(size_t index) {
    if (index >= states_.size()) return;
    State& state = states_[index];
    // Cleared even when the start is skipped, so that the next enable() can queue it again.
    state.startQueued = false;
    if (state.started || !state.enabled || !activeInHierarchy_ || destroyed()) return;
    state.started = true;
    stir();
    std::shared_ptr<Component> component = components_[index];
    Lifecycle::safely(*component, "start", [&] { component->start(); });
}

void SceneNode::shutDown() {
    auto keep = shared_from_this();
    bool wasActive = activeInHierarchy_;
    // Cleared before the callbacks, so onDisable() already finds the object inactive; activeSelf_
    // keeps its value.
    activeInHierarchy_ = false;
    stir();
    if (wasActive) {
        for (size_t i = 0; i < components_.size(); ++i) disable(i);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        child->shutDown();
    }
}

std::shared_ptr<Node> SceneNode::childNode(size_t index) const {
    if (index >= children_.size()) {
        throw IndexOutOfRange("object '" + id_ + "' has no child " + std::to_string(index));
    }
    return children_[index];
}

// Asks the parent first, so a kept pose implies kept poses all the way up. Under an unturned
// parent at (10, 0, 0), a local (1, 2, 0) gives (11, 2, 0).
const SceneNode::WorldPose& SceneNode::worldPose() const {
    if (!worldValid_) {
        Rotation local = Rotation::fromEuler(localEuler_);
        if (SceneNode* parentNode = parent()) {
            const WorldPose& above = parentNode->worldPose();
            world_ = {above.position + above.rotation.apply(localPosition_), above.rotation * local};
        } else {
            world_ = {localPosition_, local};
        }
        worldValid_ = true;
    }
    return world_;
}

void SceneNode::invalidateWorldPose() {
    // The counter is shared by all nodes, so each change gets a number of its own; the atomic add
    // alone ensures that, without stronger ordering.
    poseVersion_ = poseChanges_.fetch_add(1, std::memory_order_relaxed) + 1;
    eulerValid_ = false;
    for (PoseWatch* watch : poseWatches_) watch->poseMayHaveChanged();
    // A node without a kept pose has none kept below it either, and nobody has read theirs
    // since their numbers last changed.
    if (!worldValid_) return;
    worldValid_ = false;
    for (const auto& child : children_) child->invalidateWorldPose();
}

void SceneNode::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    invalidateWorldPose();
}

void SceneNode::setLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    invalidateWorldPose();
}

Vec3 SceneNode::position() const {
    return worldPose().position;
}

void SceneNode::setPosition(Vec3 position) {
    SceneNode* parentNode = parent();
    if (!parentNode) {
        setLocalPosition(position);
        return;
    }
    // The transposed rotation is the inverse, so this undoes worldPose(): with an unturned parent
    // at (10, 0, 0), the world point (12, 0, 0) is stored as (2, 0, 0).
    setLocalPosition(parentNode->worldRotation().transposed().apply(position - parentNode->position()));
}

Vec3 SceneNode::eulerAngles() const {
    // Physics compares every moved object's angles every step: while the world pose is
    // kept, they are worked out once.
    if (worldValid_ && eulerValid_) return worldEuler_;
    SceneNode* parentNode = parent();
    Rotation parentRotation = parentNode ? parentNode->worldRotation() : Rotation::identity();
    // Under an unturned parent the angles read back as they were set (wrapped), not as a
    // matrix decomposition would spell them.
    Vec3 angles = parentRotation.isIdentity() ? Vec3{wrapDegrees(localEuler_.x), wrapDegrees(localEuler_.y),
                                                     wrapDegrees(localEuler_.z)}
                                              : worldRotation().euler();
    // Without a kept world pose, an ancestor's change may not reach this node, so angles stored
    // now could go stale unnoticed.
    if (worldValid_) {
        worldEuler_ = angles;
        eulerValid_ = true;
    }
    return angles;
}

void SceneNode::setEulerAngles(Vec3 degrees) {
    SceneNode* parentNode = parent();
    Rotation parentRotation = parentNode ? parentNode->worldRotation() : Rotation::identity();
    if (parentRotation.isIdentity()) {
        setLocalEulerAngles(degrees);
        return;
    }
    setLocalEulerAngles((parentRotation.transposed() * Rotation::fromEuler(degrees)).euler());
}

Vec3 SceneNode::transformDirection(Vec3 local) const {
    return worldRotation().apply(local);
}

Vec3 SceneNode::inverseTransformDirection(Vec3 world) const {
    return worldRotation().transposed().apply(world);
}

void SceneNode::destroy() {
    if (destroyed_) return;
    // Its components hear of it while the object can still be used.
    if (running()) shutDown();
    destroyed_ = true;
    if (!underDestroyed_) {
        for (const auto& child : children_) child->setUnderDestroyed(true);
    }
    if (host_) host_->lifecycle().queueRemoval(shared_from_this());
}

// Marks the same state as destroy(), but calls no onDisable() and queues nothing for removal.
void SceneNode::markGone() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!underDestroyed_) {
        for (const auto& child : children_) child->setUnderDestroyed(true);
    }
}

void SceneNode::setUnderDestroyed(bool under) {
    if (underDestroyed_ == under) return;
    underDestroyed_ = under;
    if (destroyed_) return;  // its subtree stays destroyed through it
    for (const auto& child : children_) child->setUnderDestroyed(under);
}

void SceneNode::markPersistent() {
    SceneNode* root = this;
    while (SceneNode* up = root->parent()) root = up;
    // The mark sits on the root alone and persistent() reads it there, so marking one object
    // covers its whole tree.
    root->persistent_ = true;
}

bool SceneNode::persistent() const {
    const SceneNode* root = this;
    while (const SceneNode* up = root->parent()) root = up;
    return root->persistent_;
}

// The child takes on the parent's destroyed state and loses its old world pose, but whether it is
// active is not settled here; refresh() does that.
void SceneNode::addChild(const std::shared_ptr<SceneNode>& child) {
    child->parent_ = weak_from_this();
    child->setUnderDestroyed(destroyed());
    child->invalidateWorldPose();
    children_.push_back(child);
    stir();
}

void SceneNode::removeChild(const SceneNode& child) {
    for (const auto& c : children_) {
        if (c.get() == &child) c->invalidateWorldPose();
    }
    std::erase_if(children_, [&](const std::shared_ptr<SceneNode>& c) { return c.get() == &child; });
}

void SceneNode::addComponent(std::shared_ptr<Component> component) {
    // Without a host the component is attached later, by rehost(). states_ grows together with
    // components_, as both are read with the same index.
    if (host_) component->attach(weak_from_this(), &host_->context());
    components_.push_back(std::move(component));
    states_.push_back({});
}

void SceneNode::rehost(NodeHost* host) {
    host_ = host;
    for (const auto& component : components_) component->attach(weak_from_this(), &host->context());
    for (const auto& child : children_) child->rehost(host);
}

// Null when the component has no object to refer to, or when its node is not a SceneNode.
std::shared_ptr<SceneNode> nodeOf(const Component& component) {
    try {
        if (auto* node = dynamic_cast<SceneNode*>(&component.object().node()))
            return node->shared_from_this();
    } catch (const MissingReference&) {
    }
    return nullptr;
}

}  // namespace mf
