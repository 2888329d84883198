#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RestingContacts.h"
#include "engine/physics/RootMotionSource.h"
#include "engine/physics/StillBoundsWorld.h"

namespace mf {

// Two objects touching, at least one through a trigger; `first` has the smaller id so a
// pair has one spelling and the event order does not depend on memory layout.
struct TouchingPair {
    std::string firstId;
    std::string secondId;
    const Node* first = nullptr;
    const Node* second = nullptr;
    std::weak_ptr<Node> firstNode;
    std::weak_ptr<Node> secondNode;

    friend bool operator<(const TouchingPair& a, const TouchingPair& b) {
        if (a.firstId != b.firstId) return a.firstId < b.firstId;
        if (a.secondId != b.secondId) return a.secondId < b.secondId;
        if (a.first != b.first) return std::less<const Node*>()(a.first, b.first);
        return std::less<const Node*>()(a.second, b.second);
    }
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, about 4 MB
// written through at once; a level touches a few hundred. Past the pool Bullet allocates one
// at a time, so a busier level still works, with the same results.
inline btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// A triangle a concave shape handed over, with its numbers and how far it lies from a
// point of interest (squared).
struct HandedTriangle {
    std::array<btVector3, 3> corners;
    int part = 0;
    int index = 0;
    btScalar reach = 0.0f;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{collisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    RestingContacts restingContacts;  // serves the dispatcher's pairs: outlives the world's
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StillBoundsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    bool raysHitTriggers = false;
    size_t nextSerial = 0;
    std::vector<std::shared_ptr<PhysicsEntry>> entries;  // registration order
    std::vector<std::weak_ptr<RootMotionSource>> animated;
    std::vector<std::weak_ptr<RootMotionSource>> animating;  // animate()'s copy of `animated`
    std::set<TouchingPair> touching;                         // as of the last step
    uint64_t syncedChanges = 0;                    // the scene's pose count when all entries were in line
    std::vector<PhysicsEntry*> moved;              // entries whose node's pose may have changed
    std::vector<PhysicsEntry*> moving;             // syncMoved's copy of `moved`, kept for its room
    size_t unwatched = 0;                          // entries on nodes that tell no one of moves
    uint64_t stamps = 0;                           // the last stamp given to an entry
    std::vector<const btCollisionObject*> nearby;  // findTouching's lists, kept for their room
    std::vector<PhysicsEntry::Touch> seen;
    std::vector<const btCollisionObject*> dropMet;  // dropBall's lists, kept for their room
    std::vector<const btCollisionObject*> dropOthers;
    std::vector<const btCollisionObject*> touched;
    std::vector<const btCollisionObject*> sweepCandidates;  // meetsSolid's lists, kept for their room
    std::vector<HandedTriangle> sweepTriangles;

    void insert(PhysicsEntry& entry);  // into Bullet, with the groups of its kind
    void syncFromNode(PhysicsEntry& entry);
    void noteSynced(PhysicsEntry& entry, const Node& node);
    // Casts and steps see where game code last put each object.
    void syncAll();
    // Brings the moved entries (all but the bodies unless `bodies`) in line, in the order
    // they joined the world.
    void syncMoved(bool bodies);
    void watch(PhysicsEntry& entry);
    void unwatch(PhysicsEntry& entry);
    void writeBodyToNode(PhysicsEntry& entry);
    // Advances Bullet by dt in as many equal parts as the fastest body needs.
    void advance(float dt);
    int partsFor(float dt);
    bool meetsSolid(const btRigidBody& body, const btConvexShape& shape, const btTransform& from,
                    const btTransform& to);
    // True when a ball swept straight up from `origin` is sure to meet nothing.
    bool clearStraightUp(Vec3 origin, float radius, float length, const Node* ignore);
    // Whether a ball of `radius` dropped from `top` reaches over `ground`'s grid by a clear width.
    bool ballReachesOver(const btCollisionObject& ground, Vec3 top, float radius);
    // What a ball dropped from `top` to `end` through `ground` (and the objects in dropOthers,
    // all in the box low..high) meets first, where that can be told without sweeping the
    // ground; nullptr where it cannot.
    const btCollisionObject* firstOverGround(const btCollisionObject& ground, Vec3 top, Vec3 end,
                                             float radius, const btVector3& low, const btVector3& high);
    std::set<TouchingPair> findTouching();
    bool touches(PhysicsEntry& trigger, const btCollisionObject* other,
                 std::vector<PhysicsEntry::Touch>& seen);
    void forget(const Node* node);  // drops its pairs without a stop report
};

}  // namespace mf
