/*
 * Casts rays and balls through Bullet's broadphase, reusing an object's earlier answer while
 * neither the cast nor the object has changed. castRay and castBall pack the query into a Cast and
 * hand a CastWalk to the broadphase, which calls process for the objects the path may reach. There
 * find looks for a kept answer; failing that, Bullet tests the object and keep supplies the slot
 * for the outcome. The closest hit so far lives in the caller's result and carries over from
 * object to object, so it must match too.
 */
#include "engine/physics/KeptRays.h"

#include "engine/physics/BulletMath.h"

namespace mf {

namespace {

// The hit object each kind of Bullet's answers names.
const btCollisionObject*& hitObject(btCollisionWorld::ClosestRayResultCallback& result) {
    return result.m_collisionObject;
}
const btCollisionObject*& hitObject(btCollisionWorld::ClosestConvexResultCallback& result) {
    return result.m_hitCollisionObject;
}
// Bullet's own test of one object: a ray's, or a ball's sweep.
void testOne(btCollisionObject& object, const KeptRays::Cast& cast, const btSphereShape*,
             btCollisionWorld::ClosestRayResultCallback& result) {
    btCollisionWorld::rayTestSingle(cast.from, cast.to, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), result);
}
void testOne(btCollisionObject& object, const KeptRays::Cast& cast, const btSphereShape* ball,
             btCollisionWorld::ClosestConvexResultCallback& result) {
    btCollisionWorld::objectQuerySingle(ball, cast.from, cast.to, &object, object.getCollisionShape(),
                                        object.getWorldTransform(), result, cast.allowedPenetration);
}

// The walk Bullet's world makes for a ray or a sweep, its numbers worked out as Bullet's
// are; `Result` is the answer Bullet fills in.
template <class Result>
struct CastWalk : btBroadphaseRayCallback {
    CastWalk(const KeptRays::Cast& cast, const btSphereShape* ball, Result& result, KeptRaysOf keptOf)
        : cast(cast), ball(ball), result(result), keptOf(keptOf) {
        btVector3 path = cast.to.getOrigin() - cast.from.getOrigin();
        // A ray's direction is normalised as it stands, a sweep's only when it goes somewhere.
        btVector3 direction = path;
        if (!ball) {
            direction.normalize();
        } else {
            direction = path.fuzzyZero() ? btVector3(0.0f, 0.0f, 0.0f) : path.normalized();
        }
        // The broadphase multiplies by these inverses to clip the path against boxes, so an axis
        // without motion gets a huge value instead of a division by zero. A cast straight down,
        // (0, -1, 0), gives -1 with its sign set for y.
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0;
        }
        // The unit direction dotted with the path is the path's length: 6 for a cast of 6 units, 0
        // for a ball that stays put.
        m_lambda_max = direction.dot(path);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Bullet stops once a hit lies at the very start.
        if (result.m_closestHitFraction == btScalar(0.0f)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The caller's filter must run before the lookup: it is not among the things find
        // compares, so a kept answer says nothing about it.
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        KeptRays* kept = keptOf ? keptOf(*object) : nullptr;
        if (!kept) {
            test(*object);
            return true;
        }
        // Read before the test, which may lower it: lookup and stored answer both need the value
        // the object started from.
        const btScalar before = result.m_closestHitFraction;
        if (const KeptRays::Ray* ray = kept->find(*object, cast, before)) {
            if (ray->nearer) {
                result.m_closestHitFraction = ray->closest;
                hitObject(result) = object;
                result.m_hitNormalWorld = ray->normal;
                result.m_hitPointWorld = ray->point;
            }
            return true;
        }
        test(*object);
        // The slot may hold an old answer, so every field is overwritten. Without a nearer hit,
        // normal and point are mere leftovers, and process does not read them back.
        KeptRays::Ray& ray = kept->keep();
        ray.cast = cast;
        ray.closestBefore = before;
        ray.revision = object->getUpdateRevisionInternal();
        ray.shape = object->getCollisionShape();
        ray.pose = object->getWorldTransform();
        // Every hit Bullet reports is nearer than the one before it.
        ray.nearer = result.m_closestHitFraction < before;
        ray.closest = result.m_closestHitFraction;
        ray.normal = result.m_hitNormalWorld;
        ray.point = result.m_hitPointWorld;
        return true;
    }

    void test(btCollisionObject& object) const { testOne(object, cast, ball, result); }

    const KeptRays::Cast& cast;
    const btSphereShape* ball;
    Result& result;
    KeptRaysOf keptOf;
};

// Rays and balls share one store per object; a ray's radius of 0 keeps it apart from a ball on the
// same path.
bool sameCast(const KeptRays::Cast& a, const KeptRays::Cast& b) {
    return sameBits(a.to.getOrigin(), b.to.getOrigin()) && sameBits(a.from.getOrigin(), b.from.getOrigin()) &&
           bitsOf(a.radius) == bitsOf(b.radius) &&
           bitsOf(a.allowedPenetration) == bitsOf(b.allowedPenetration) && a.flags == b.flags &&
           sameBits(a.from, b.from) && sameBits(a.to, b.to);
}

}  // namespace

// A wall hit at 0.7 answers 0.7 when the closest so far is 1, but nothing when it is 0.4, so these
// are two separate answers. The pointer holds only until the next keep.
const KeptRays::Ray* KeptRays::find(const btCollisionObject& object, const Cast& cast,
                                    btScalar closestBefore) const {
    for (const Ray& ray : rays_) {
        if (sameCast(ray.cast, cast) && bitsOf(ray.closestBefore) == bitsOf(closestBefore) &&
            ray.revision == object.getUpdateRevisionInternal() && ray.shape == object.getCollisionShape() &&
            sameBits(ray.pose, object.getWorldTransform()))
            return &ray;
    }
    return nullptr;
}

KeptRays::Ray& KeptRays::keep() {
    if (rays_.size() < kKept) return rays_.emplace_back();
    Ray& ray = rays_[next_];
    // The 33rd answer overwrites slot 0, the 34th slot 1, and after slot 31 it starts over.
    next_ = (next_ + 1) % kKept;
    return ray;
}

void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::ClosestRayResultCallback& result, KeptRaysOf keptOf) {
    KeptRays::Cast cast;
    // A new btTransform is uninitialised, and find compares the whole pose, so the rotation must
    // be set even for a ray.
    cast.from.setIdentity();
    cast.from.setOrigin(from);
    cast.to.setIdentity();
    cast.to.setOrigin(to);
    cast.flags = result.m_flags;
    CastWalk<btCollisionWorld::ClosestRayResultCallback> walk(cast, nullptr, result, keptOf);
    broadphase.rayTest(from, to, walk);
}

void castBall(btBroadphaseInterface& broadphase, const btSphereShape& ball, const btTransform& from,
              const btTransform& to, btCollisionWorld::ClosestConvexResultCallback& result,
              btScalar allowedPenetration, KeptRaysOf keptOf) {
    KeptRays::Cast cast;
    cast.from = from;
    cast.to = to;
    // A ball's margin is its radius: the radius says all of its shape.
    cast.radius = ball.getRadius();
    cast.allowedPenetration = allowedPenetration;
    // The box the ball sweeps through, worked out as Bullet's sweep does.
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(from.getRotation());
    btVector3 low;
    btVector3 high;
    // The box is relative to the ball's centre and leaves out the travel, which rayTest already
    // covers: radius 0.3 without turning gives -0.3 to 0.3 on each axis.
    ball.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, low, high);
    CastWalk<btCollisionWorld::ClosestConvexResultCallback> walk(cast, &ball, result, keptOf);
    broadphase.rayTest(from.getOrigin(), to.getOrigin(), walk, low, high);
}

}  // namespace mf
