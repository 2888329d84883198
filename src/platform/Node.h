#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Vec3.h"

namespace mf {

class Component;

// One object of the loaded scene, as the engine keeps it. Game code never holds a Node
// directly; it goes through SceneObject, which checks that the node still exists.
class Node {
public:
    virtual ~Node() = default;

    virtual const std::string& id() const = 0;
    virtual const std::string& tag() const = 0;

    virtual bool activeSelf() const = 0;
    virtual bool activeInHierarchy() const = 0;
    virtual void setActive(bool active) = 0;

    virtual std::shared_ptr<Node> parentNode() const = 0;
    virtual size_t childCount() const = 0;
    virtual std::shared_ptr<Node> childNode(size_t index) const = 0;

    // World pose: position and Euler angles in degrees (applied z, then x, then y).
    virtual Vec3 position() const = 0;
    virtual void setPosition(Vec3 position) = 0;
    virtual Vec3 eulerAngles() const = 0;
    virtual void setEulerAngles(Vec3 degrees) = 0;

    virtual Vec3 transformDirection(Vec3 local) const = 0;         // rotation only
    virtual Vec3 inverseTransformDirection(Vec3 world) const = 0;  // rotation only

    // Removes the object and its children at the end of the current operation's frame
    // step; from this call on it counts as destroyed.
    virtual void destroy() = 0;
    virtual bool destroyed() const = 0;

    // Keeps the object (and its children) alive across scene loads.
    virtual void markPersistent() = 0;

    virtual const std::vector<std::shared_ptr<Component>>& components() const = 0;
};

}  // namespace mf
