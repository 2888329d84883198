/*
 * Turns a component's described fields into a Bullet shape and, while enabled, a static collision
 * object in the physics world. makeShape() builds and checks the shape; onEnable() wraps it in an
 * entry shared with the world, and onDisable() or the destructor takes it out again. A solid
 * collider beside a RigidBody makes no entry.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeMesh.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

namespace {

// The triangles of the object's "Mesh" primitive.
BodyShape meshShape(const SceneObject& object) {
    const Mesh* look = object.find<Mesh>();
    if (!look) throw GameError("mesh collider of '" + object.id() + "' needs a Mesh on its object");
    if (look->shape().empty()) {
        throw GameError("mesh collider of '" + object.id() + "' needs its Mesh to be a shape, not a model");
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (const auto& t : shapeMesh(look->shape(), look->size())) {
        mesh->addTriangle(toBullet(t[0]), toBullet(t[1]), toBullet(t[2]));
    }
    BodyShape made;
    made.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The Bullet shape keeps a raw pointer to these triangles, so they travel with it and must
    // outlive it. Moving the unique_ptr leaves their address unchanged.
    made.mesh = std::move(mesh);
    return made;
}

}  // namespace

void Collider::describe(Schema& schema) {
    schema.field("shape", shape_);
    schema.field("size", size_);
    schema.field("radius", radius_);
    schema.field("height", height_);
    schema.field("center", center_);
    schema.field("trigger", trigger_);
    schema.field("layer", layer_);
}

Collider::~Collider() {
    // onDisable() has already cleared entry_, so this acts only when the component is destroyed
    // while still enabled.
    if (entry_ && entry_->world) entry_->world->remove(*entry_);
}

BodyShape Collider::makeShape() const {
    const std::string& id = object().id();
    BodyShape made;
    if (shape_ == "box") {
        // Written as a negated "above 0" so that a NaN is refused too.
        if (!(size_.x > 0.0f && size_.y > 0.0f && size_.z > 0.0f)) {
            throw GameError("box collider of '" + id + "' needs a size above 0");
        }
        // Bullet's box takes half extents: a size of 1 becomes 0.5 each way from the centre.
        made.shape = std::make_unique<btBoxShape>(toBullet(size_ * 0.5f));
    } else if (shape_ == "sphere") {
        if (!(radius_ > 0.0f)) throw GameError("sphere collider of '" + id + "' needs a radius above 0");
        made.shape = std::make_unique<btSphereShape>(radius_);
    } else if (shape_ == "capsule") {
        if (!(radius_ > 0.0f && height_ > 0.0f)) {
            throw GameError("capsule collider of '" + id + "' needs a radius and a height above 0");
        }
        // Bullet wants the straight part between the caps: height 2 with radius 0.5 gives 1. A
        // height of 0.8 would give -0.2, so it is held at 0, leaving a ball 1.0 across.
        made.shape = std::make_unique<btCapsuleShape>(radius_, std::max(0.0f, height_ - 2.0f * radius_));
    } else if (shape_ == "mesh") {
        made = meshShape(object());
    } else {
        throw GameError("collider of '" + id + "' has the unknown shape '" + shape_ +
                        "' (box, sphere, capsule or mesh)");
    }
    // Set after the branches because the mesh case replaces the whole of made.
    made.center = center_;
    return made;
}

// The layer is checked before the early return, so an unknown one throws even for a collider that
// only shapes a body.
void Collider::onEnable() {
    SceneObject self = object();
    if (layer_ != "default" && layer_ != "ignoreRaycast") {
        throw GameError("collider of '" + self.id() + "' has the unknown layer '" + layer_ +
                        "' (default or ignoreRaycast)");
    }
    // A solid collider beside a body is that body's shape, not an object of its own.
    if (!trigger_ && self.find<RigidBody>()) return;
    BodyShape shape = makeShape();
    auto entry = std::make_shared<PhysicsEntry>();
    entry->kind = trigger_ ? EntryKind::Trigger : EntryKind::Collider;
    entry->ignoreRaycast = layer_ == "ignoreRaycast";
    entry->node = self.handle();
    entry->center = shape.center;
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setCollisionShape(shape.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds overlaps with such an object but does not push anything out of it.
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry->object->setCollisionFlags(flags);
    // The collision object holds only a raw pointer to the shape, so the entry takes ownership of
    // both, and of the mesh's triangles.
    entry->shapes.push_back(std::move(shape.shape));
    entry->mesh = std::move(shape.mesh);
    entry_ = entry;
    engineContext(*this).physicsWorld().add(entry);
}

void Collider::onDisable() {
    // entry_ is null when onEnable() left the shape to the body, and then there is nothing to
    // remove.
    if (entry_ && entry_->world) entry_->world->remove(*entry_);
    entry_.reset();
}

}  // namespace mf
