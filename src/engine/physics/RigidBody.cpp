/*
 * Ties a scene object to a Bullet rigid body through a shared PhysicsEntry that holds the body and
 * its shape. onEnable builds the entry and adds it to the world, onDisable and the destructor take
 * it out, and the methods in between act on the body while the entry's world pointer is set. The
 * settings mass_, kinematic_ and freezeRotation_ outlive the entry: a change made outside a world
 * is only stored, and applyMotionKind brings it to the body at the next onEnable.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/EngineContext.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Errors.h"
#include "platform/Schema.h"

namespace mf {

namespace {

// A capsule wins over a collider. A trigger collider counts as no shape at all, so an object with
// only that ends in the last throw.
BodyShape shapeFor(const SceneObject& object) {
    if (auto* capsule = object.find<CapsuleCollider>()) return capsule->makeShape();
    if (auto* collider = object.find<Collider>(); collider && !collider->trigger()) {
        if (collider->isMesh()) throw GameError("body of '" + object.id() + "' cannot move a mesh collider");
        return collider->makeShape();
    }
    throw GameError("body of '" + object.id() + "' needs a Capsule or a solid Collider on its object");
}

}  // namespace

void RigidBody::describe(Schema& schema) {
    schema.field("mass", mass_);
    schema.field("kinematic", kinematic_);
    schema.field("freezeRotation", freezeRotation_);
}

RigidBody::~RigidBody() {
    if (entry_ && entry_->world) entry_->world->remove(*entry_);
}

void RigidBody::onEnable() {
    SceneObject self = object();
    // Bullet reads mass 0 as static. A kinematic body needs a mass too, since setKinematic(false)
    // hands mass_ to Bullet later.
    if (mass_ <= 0.0f) throw GameError("body of '" + self.id() + "' needs a mass above 0");
    BodyShape shape = shapeFor(self);
    auto entry = std::make_shared<PhysicsEntry>();
    entry->kind = EntryKind::Body;
    entry->node = self.handle();
    entry->center = shape.center;
    btVector3 inertia(0, 0, 0);
    shape.shape->calculateLocalInertia(mass_, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape.shape.get(), inertia);
    entry->object = std::make_unique<btRigidBody>(info);
    entry->shapes.push_back(std::move(shape.shape));
    entry->mesh = std::move(shape.mesh);
    // The body never falls asleep, so setVelocity and addForce need not wake it.
    entry->rigidBody()->setActivationState(DISABLE_DEACTIVATION);
    // applyMotionKind works on entry_, so this comes first; the world gets the body only once its
    // mass and flags are set.
    entry_ = entry;
    applyMotionKind();
    engineContext(*this).physicsWorld().add(entry);
}

void RigidBody::onDisable() {
    if (entry_ && entry_->world) entry_->world->remove(*entry_);
    entry_.reset();
}

PhysicsEntry& RigidBody::entry() const {
    if (!entry_ || !entry_->world) throw GameError("body of '" + object().id() + "' is not in the world");
    return *entry_;
}

void RigidBody::applyMotionKind() const {
    btRigidBody& body = *entry_->rigidBody();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    if (kinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass_, inertia);
        body.setMassProps(mass_, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.updateInertiaTensor();
    body.setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
    if (entry_) entry_->rotationFromBody = !freezeRotation_ && !kinematic_;
}

Vec3 RigidBody::velocity() const {
    if (kinematic_) return {};
    return fromBullet(entry().rigidBody()->getLinearVelocity());
}

void RigidBody::setVelocity(Vec3 velocity) {
    // entry() comes before the kinematic test, so a body out of the world throws even if
    // kinematic, unlike in velocity().
    btRigidBody& moving = *entry().rigidBody();
    if (kinematic_) return;
    moving.setLinearVelocity(toBullet(velocity));
}

void RigidBody::addForce(Vec3 force) {
    btRigidBody& moving = *entry().rigidBody();
    if (kinematic_) return;
    moving.applyCentralForce(toBullet(force));
}

Vec3 RigidBody::position() const {
    const btTransform& pose = entry().rigidBody()->getWorldTransform();
    // Bullet's origin is the shape's centre. With a centre of (0, 1, 0), a body tipped 90 degrees
    // about z and an origin of (5, 1, 0), the turned centre is (-1, 0, 0) and the feet are at (6,
    // 1, 0).
    return fromBullet(pose.getOrigin() - pose.getBasis() * toBullet(entry_->center));
}

void RigidBody::freezeRotation() {
    freezeRotation_ = true;
    if (!entry_ || !entry_->world) return;
    btRigidBody& moving = *entry().rigidBody();
    moving.setAngularFactor(0.0f);
    moving.setAngularVelocity(btVector3(0, 0, 0));
    entry_->rotationFromBody = false;
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!entry_ || !entry_->world) return;
    // Bullet files a body under static or dynamic when it joins: leave and join again.
    applyMotionKind();
    entry_->world->refresh(*entry_);
}

void RigidBody::rebuildShape(bool rejoin) {
    if (!entry_ || !entry_->world) return;
    btRigidBody& moving = *entry_->rigidBody();
    // A crouching crocodile's capsule is set twice a step: the capsule is looked up once.
    if (!capsule_) capsule_ = object().find<CapsuleCollider>();
    BodyShape shape = capsule_ ? capsule_->makeShape() : shapeFor(object());
    btTransform pose = moving.getWorldTransform();
    // Needs the old centre, which is replaced only further down. For an upright body with feet at
    // y 2.0, a centre going from 0.9 to 0.5 moves the origin from 2.9 to 2.5.
    btVector3 feet = pose.getOrigin() - pose.getBasis() * toBullet(entry_->center);
    pose.setOrigin(feet + pose.getBasis() * toBullet(shape.center));
    btVector3 velocity = moving.getLinearVelocity();
    // The body must point at the new shape before shapes.clear() lets go of the old one.
    moving.setCollisionShape(shape.shape.get());
    moving.setWorldTransform(pose);
    moving.setInterpolationWorldTransform(pose);
    entry_->shapes.clear();
    entry_->shapes.push_back(std::move(shape.shape));
    entry_->mesh = std::move(shape.mesh);
    entry_->center = shape.center;
    // A kinematic body keeps mass 0; setKinematic(false) works out the inertia from the new shape
    // later.
    if (!kinematic_) {
        btVector3 inertia(0, 0, 0);
        moving.getCollisionShape()->calculateLocalInertia(mass_, inertia);
        moving.setMassProps(mass_, inertia);
        moving.updateInertiaTensor();
    }
    moving.setLinearVelocity(velocity);
    if (rejoin) entry_->world->refresh(*entry_);
}

}  // namespace mf
