#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <vector>

namespace mf {

// What a still collision object answered the last few rays and ball sweeps cast at it.
// Bullet's test of one object against a cast reads nothing but the cast, the object's pose
// and shape, and the closest hit found so far; with all of them the same to the bit, it
// gives the same answer. A camera behind a crocodile standing still comes to rest in a round
// of a few dozen places, casting the same few dozen rays at the same cliff over and over,
// and Bullet works out its hit on a box afresh each time.
class KeptRays {
public:
    // What is cast: a ray, or a ball of a radius, from one pose to another.
    struct Cast {
        btTransform from;
        btTransform to;
        btScalar radius = 0.0f;  // 0 for a ray
        btScalar allowedPenetration = 0.0f;
        unsigned int flags = 0;  // the caller's choices of Bullet's ray tests
    };
    struct Ray {
        // What the answer came from.
        Cast cast;
        btScalar closestBefore = 0.0f;
        int revision = 0;  // the object's update count: a new pose, shape or material
        const btCollisionShape* shape = nullptr;
        btTransform pose;
        // The answer: a nearer hit than the closest so far, or none.
        bool nearer = false;
        btScalar closest = 0.0f;
        btVector3 normal;
        btVector3 point;
    };

    // The answer `object` gave this cast with this closest hit so far, if kept.
    const Ray* find(const btCollisionObject& object, const Cast& cast, btScalar closestBefore) const;
    // Room for a new answer, in place of the oldest kept.
    Ray& keep();

private:
    static constexpr size_t kKept = 32;
    std::vector<Ray> rays_;  // grows to kKept as casts come
    size_t next_ = 0;
};

// Where an object keeps its answers, or null for one that keeps none (a body, which Bullet
// moves itself).
using KeptRaysOf = KeptRays* (*)(const btCollisionObject& object);

// Bullet's own ray test of a world (`btCollisionWorld::rayTest`): the same walk of the
// broadphase, the same objects tested in the same order, each through Bullet's own test,
// except that an object with kept answers gives a kept one where it holds.
void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::ClosestRayResultCallback& result, KeptRaysOf keptOf);

// The same for Bullet's sweep of a ball (`btCollisionWorld::convexSweepTest`).
void castBall(btBroadphaseInterface& broadphase, const btSphereShape& ball, const btTransform& from,
              const btTransform& to, btCollisionWorld::ClosestConvexResultCallback& result,
              btScalar allowedPenetration, KeptRaysOf keptOf);

}  // namespace mf
