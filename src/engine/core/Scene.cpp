/*
 * Owns a scene's object tree and steers it from building to its end. Roots and ids are added while
 * the scene is not live; begin() makes it live and refreshes the roots, and end() shuts them down.
 * The id table holds weak references, so it never keeps an object alive, and lookups must allow
 * for expired or destroyed nodes.
 */
#include "Scene.h"

#include <algorithm>

#include "Camera.h"
#include "Lifecycle.h"

namespace mf {

Scene::Scene(std::string name, EngineServices& services, Lifecycle& lifecycle)
    : name_(std::move(name)),
      services_(services),
      lifecycle_(lifecycle),
      context_(services, this),
      physics_(makeSceneSimulation()) {}

Scene::~Scene() {
    live_ = false;
    // Held-back parts are abandoned while the object tree still exists; the roots go after them.
    for (const auto& parts : heldBack_) parts->abandon();
    roots_.clear();
}

void Scene::keepParts(std::shared_ptr<PendingParts> parts) {
    heldBack_.push_back(std::move(parts));
}

void Scene::noteLateFault(std::exception_ptr fault) {
    // The first fault wins; later ones are dropped until it has been thrown.
    if (!lateFault_) lateFault_ = std::move(fault);
}

void Scene::rethrowLateFault() {
    if (!lateFault_) return;
    std::exception_ptr fault = std::move(lateFault_);
    // Cleared before the throw, so one fault is not thrown again on the next frame.
    lateFault_ = nullptr;
    std::rethrow_exception(fault);
}

Trace& Scene::trace() {
    return services_.trace;
}

void Scene::addRoot(std::shared_ptr<SceneNode> root) {
    roots_.push_back(std::move(root));
}

bool Scene::registerId(const std::shared_ptr<SceneNode>& node) {
    return ids_.emplace(node->id(), node).second;
}

void Scene::begin() {
    // Set before the first refresh, because lifecycle steps happen only on a live host.
    live_ = true;
    for (size_t i = 0; i < roots_.size(); ++i) {
        // Indexing and holding a copy keep the loop valid if a refresh adds roots, and the object
        // alive if it removes its own.
        auto root = roots_[i];
        root->refresh();
    }
}

std::vector<std::shared_ptr<SceneNode>> Scene::takePersistentRoots() {
    std::vector<std::shared_ptr<SceneNode>> kept;
    for (const auto& root : roots_) {
        if (root->persistent() && !root->destroyed()) kept.push_back(root);
    }
    // Uses the same test as the loop above, so a destroyed persistent root stays behind with the
    // scene.
    std::erase_if(roots_, [](const auto& root) { return root->persistent() && !root->destroyed(); });
    // Their ids leave the table with them, so find() no longer returns them from this scene.
    for (const auto& root : kept) forget(*root);
    return kept;
}

void Scene::end() {
    for (size_t i = 0; i < roots_.size(); ++i) {
        auto root = roots_[i];
        root->shutDown();
    }
    // Cleared last, so the host is still live while its objects shut down.
    live_ = false;
}

std::shared_ptr<SceneNode> Scene::find(const std::string& id) const {
    auto found = ids_.find(id);
    if (found == ids_.end()) return nullptr;
    auto node = found->second.lock();
    return node && !node->destroyed() ? node : nullptr;
}

namespace {
SceneObject findMainCamera(const std::shared_ptr<SceneNode>& node) {
    // An inactive or destroyed object rules out its whole subtree. Otherwise the object comes
    // before its children, so the first main camera in tree order wins.
    if (!node->activeInHierarchy() || node->destroyed()) return {};
    for (const auto& component : node->components()) {
        auto* camera = dynamic_cast<Camera*>(component.get());
        if (camera && camera->isMain()) return SceneObject(node);
    }
    for (const auto& child : node->children()) {
        if (SceneObject found = findMainCamera(child)) return found;
    }
    return {};
}
}  // namespace

SceneObject Scene::mainCamera() const {
    for (const auto& root : roots_) {
        if (SceneObject found = findMainCamera(root)) return found;
    }
    return {};
}

void Scene::removeRoot(const SceneNode& root) {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &root; });
}

void Scene::forget(const SceneNode& node) {
    auto found = ids_.find(node.id());
    if (found != ids_.end()) {
        auto current = found->second.lock();
        // Another node may hold this id, so the entry goes only when it is expired or belongs to
        // this node.
        if (!current || current.get() == &node) ids_.erase(found);
    }
    for (const auto& child : node.children()) forget(*child);
}

}  // namespace mf
