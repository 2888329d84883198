#pragma once

#include <memory>
#include <string>

#include "Errors.h"
#include "List.h"
#include "Node.h"

namespace mf {

class Component;

// Handle to an object of the loaded scene. An unset handle, or one whose object was
// destroyed or unloaded with its scene, throws MissingReference when used.
class SceneObject {
public:
    SceneObject() = default;
    explicit SceneObject(std::weak_ptr<Node> node) : node_(std::move(node)) {}

    // True when the handle points at an object that still exists.
    bool valid() const;
    explicit operator bool() const { return valid(); }

    const std::string& id() const;
    const std::string& tag() const;

    void setActive(bool active) const;
    bool activeSelf() const;
    bool activeInHierarchy() const;

    SceneObject parent() const;
    int32_t childCount() const;
    SceneObject child(int64_t index) const;

    Vec3 position() const;
    void setPosition(Vec3 position) const;
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees) const;
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    // Turns the object about its own vertical axis; positive turns forward toward right.
    void rotateY(float degrees) const;

    void destroy() const;
    void markPersistent() const;

    // The first component of type T on the object; throws MissingComponent without one.
    template <class T>
    T& get() const {
        if (T* found = find<T>()) return *found;
        throw MissingComponent("object '" + id() + "' has no " + T::kComponentName);
    }
    template <class T>
    T* find() const {
        for (const auto& component : node().components()) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }

    bool sameAs(const SceneObject& other) const;
    Node& node() const;
    // The engine's link to the object, for parts that keep it without owning it.
    const std::weak_ptr<Node>& handle() const { return node_; }

private:
    std::weak_ptr<Node> node_;
};

using ObjectList = List<SceneObject>;

}  // namespace mf
