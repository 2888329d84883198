/*
 * Gives access to a scene node through a weak link that never keeps the node alive. Calls that
 * read or change the object pass through node(), which checks the link and throws if the object is
 * gone; valid() and sameAs() answer without throwing. The setters are const because they change
 * the node, not the handle.
 */
#include "SceneObject.h"

#include <cmath>

namespace mf {

bool SceneObject::valid() const {
    // A destroyed node can stay in memory while something else still owns it, so a successful lock
    // is not enough.
    auto locked = node_.lock();
    return locked && !locked->destroyed();
}

// The lock ends on return, so the reference does not keep the node alive; use it at once and do
// not store it.
Node& SceneObject::node() const {
    auto locked = node_.lock();
    if (!locked || locked->destroyed())
        throw MissingReference("object reference is not set or was destroyed");
    return *locked;
}

const std::string& SceneObject::id() const {
    return node().id();
}
const std::string& SceneObject::tag() const {
    return node().tag();
}
void SceneObject::setActive(bool active) const {
    node().setActive(active);
}
bool SceneObject::activeSelf() const {
    return node().activeSelf();
}
bool SceneObject::activeInHierarchy() const {
    return node().activeInHierarchy();
}

SceneObject SceneObject::parent() const {
    auto parentNode = node().parentNode();
    if (!parentNode) throw MissingReference("object '" + id() + "' has no parent");
    return SceneObject(parentNode);
}

int32_t SceneObject::childCount() const {
    return static_cast<int32_t>(node().childCount());
}

SceneObject SceneObject::child(int64_t index) const {
    Node& self = node();
    // Checked while still signed, so -1 is refused instead of becoming a huge size_t. With 3
    // children, 0 to 2 pass.
    if (index < 0 || index >= static_cast<int64_t>(self.childCount())) {
        throw IndexOutOfRange("object '" + self.id() + "' has no child " + std::to_string(index));
    }
    return SceneObject(self.childNode(static_cast<size_t>(index)));
}

Vec3 SceneObject::position() const {
    return node().position();
}
void SceneObject::setPosition(Vec3 position) const {
    node().setPosition(position);
}
Vec3 SceneObject::eulerAngles() const {
    return node().eulerAngles();
}
void SceneObject::setEulerAngles(Vec3 degrees) const {
    node().setEulerAngles(degrees);
}
Vec3 SceneObject::forward() const {
    return node().transformDirection(kWorldForward);
}
Vec3 SceneObject::right() const {
    return node().transformDirection(kWorldRight);
}
Vec3 SceneObject::inverseTransformDirection(Vec3 world) const {
    return node().inverseTransformDirection(world);
}
Vec3 SceneObject::transformDirection(Vec3 local) const {
    return node().transformDirection(local);
}

void SceneObject::rotateY(float degrees) const {
    Node& self = node();
    Vec3 euler = self.eulerAngles();
    // fmod keeps the sign of its first operand, hence the next step: 350 + 20 gives 10, but 10 -
    // 30 gives -20, then 340.
    euler.y = std::fmod(euler.y + degrees, 360.0f);
    if (euler.y < 0.0f) euler.y += 360.0f;
    self.setEulerAngles(euler);
}

void SceneObject::destroy() const {
    node().destroy();
}
void SceneObject::markPersistent() const {
    node().markPersistent();
}

// Compares node identity, so two unset handles are not the same.
bool SceneObject::sameAs(const SceneObject& other) const {
    auto a = node_.lock();
    auto b = other.node_.lock();
    return a && a == b;
}

}  // namespace mf
