#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace mf {

namespace {

// Bullet finds contacts only between whole steps, so a body covering more than this in one
// step sinks up to that deep into what it meets (a crocodile landing from a jump ends up
// below the ground it stands on, where its ground ray starts inside the ground and never
// finds it again); such a step is split so no body goes further in one part.
constexpr float kMaxTravelPerPart = 0.04f;
constexpr int kMaxParts = 16;

PhysicsEntry* entryOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

// A still collision object keeps its answers to rays and balls; a body, which Bullet moves,
// keeps none.
KeptRays* keptRaysOf(const btCollisionObject& object) {
    if (object.getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) return nullptr;
    PhysicsEntry* entry = entryOf(&object);
    return entry ? &entry->rays : nullptr;
}

// True when `node` is `root` or lies below it.
bool within(const Node* node, const Node* root) {
    for (std::shared_ptr<Node> walk; node; node = walk.get()) {
        if (node == root) return true;
        walk = node->parentNode();
    }
    return false;
}

// Which collision objects a query may see.
struct QueryFilter {
    bool countTriggers = false;
    bool honourRayLayer = false;
    const Node* ignore = nullptr;

    bool accepts(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsEntry* entry = entryOf(object);
        if (!entry) return false;
        const Node* node = entry->liveNode();
        if (!node) return false;
        if (entry->kind == EntryKind::Trigger && !countTriggers) return false;
        if (honourRayLayer && entry->ignoreRaycast) return false;
        return !(ignore && within(node, ignore));
    }
};

struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    QueryFilter filter;
};

struct FilteredSweep : btCollisionWorld::ClosestConvexResultCallback {
    FilteredSweep(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestConvexResultCallback(from, to), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    QueryFilter filter;
};

// Whether a body's own shape, swept along where this step takes it, meets anything solid.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || !other->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

// The objects Bullet's own sweep would look at, in its order, each left unlooked at.
struct SweepCandidates : SolidSweep {
    SweepCandidates(const btCollisionObject* self, const btVector3& from, const btVector3& to,
                    std::vector<const btCollisionObject*>& found)
        : SolidSweep(self, from, to), found(found) {
        found.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (SolidSweep::needsCollision(proxy))
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return false;
    }
    std::vector<const btCollisionObject*>& found;
};

// Bullet's own test of each triangle, given up after the first one the shape meets.
struct FirstTriangleMet : btTriangleConvexcastCallback {
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
    void processTriangle(btVector3* triangle, int part, int index) override {
        if (!met) btTriangleConvexcastCallback::processTriangle(triangle, part, index);
    }
    btScalar reportHit(const btVector3&, const btVector3&, btScalar fraction, int, int) override {
        met = true;
        return fraction;
    }
    bool met = false;
};

// The triangles a concave shape hands over for a box, each with how far its middle lies
// from where a sweep starts.
struct TriangleList : btTriangleCallback {
    TriangleList(std::vector<HandedTriangle>& list, const btVector3& start) : list(list), start(start) {
        list.clear();
    }
    void processTriangle(btVector3* triangle, int part, int index) override {
        HandedTriangle& handed = list.emplace_back();
        std::copy(triangle, triangle + 3, handed.corners.begin());
        handed.part = part;
        handed.index = index;
        handed.reach = ((triangle[0] + triangle[1] + triangle[2]) / 3.0f - start).length2();
    }
    std::vector<HandedTriangle>& list;
    btVector3 start;
};

// Shapes whose triangles Bullet's sweep walks one by one over the box of the path.
bool walksTriangles(const btCollisionShape& shape) {
    return shape.isConcave() && shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE &&
           shape.getShapeType() != STATIC_PLANE_PROXYTYPE;
}

// Whether Bullet's sweep of `shape` from `from` to `to` would record a hit on `object` alone
// (a sweep starting afresh, as its first object does; a later one only matters once an
// earlier one has already hit). Over a height field it stops at the first triangle met.
// Each triangle's test stands alone, so whether any is met does not hang on their order:
// the nearest to the start go first, as a body on the ground meets the one beneath it.
bool sweepMeets(const btCollisionObject& self, const btConvexShape& shape, const btTransform& from,
                const btTransform& to, const btCollisionObject& object,
                std::vector<HandedTriangle>& triangles) {
    const btCollisionShape& other = *object.getCollisionShape();
    const btTransform& place = object.getWorldTransform();
    if (!walksTriangles(other)) {
        SolidSweep alone(&self, from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&shape, from, to, const_cast<btCollisionObject*>(&object), &other,
                                            place, alone, 0.0f);
        return alone.hasHit();
    }
    // The box Bullet hands the shape for its triangles: the path in the object's frame,
    // widened by the moving shape's bounds as turned there at the end.
    const btTransform toLocal = place.inverse();
    const btVector3 start = toLocal * from.getOrigin();
    const btVector3 end = toLocal * to.getOrigin();
    btVector3 boxLow;
    btVector3 boxHigh;
    shape.getAabb(btTransform(toLocal.getBasis() * to.getBasis()), boxLow, boxHigh);
    btVector3 low = start;
    low.setMin(end);
    btVector3 high = start;
    high.setMax(end);
    low += boxLow;
    high += boxHigh;
    TriangleList list(triangles, start);
    static_cast<const btConcaveShape&>(other).processAllTriangles(&list, low, high);
    std::sort(triangles.begin(), triangles.end(),
              [](const HandedTriangle& a, const HandedTriangle& b) { return a.reach < b.reach; });
    FirstTriangleMet first(&shape, from, to, place, other.getMargin());
    first.m_hitFraction = 1.0f;
    first.m_allowedPenetration = 0.0f;
    for (HandedTriangle& triangle : triangles) {
        first.processTriangle(triangle.corners.data(), triangle.part, triangle.index);
        if (first.met) return true;
    }
    return false;
}

// Whether a trigger's shape overlaps an object: a contact at or inside the surface.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) overlaps = true;
        return 0;
    }
    bool overlaps = false;
};

// The objects whose bounds meet a trigger's. Terrain never counts as touched, so it is
// left out before the costly narrow phase.
struct TriggerNeighbours : btBroadphaseAabbCallback {
    TriggerNeighbours(const btCollisionObject* self, std::vector<const btCollisionObject*>& found)
        : self(self), found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self) return true;
        const PhysicsEntry* entry = entryOf(object);
        if (entry && entry->kind != EntryKind::Terrain) found.push_back(object);
        return true;
    }
    const btCollisionObject* self;
    std::vector<const btCollisionObject*>& found;
};

// What a sweep could meet in a box: the height fields and other concave shapes, and whether
// anything else is there too.
struct SweepNeighbours : btBroadphaseAabbCallback {
    explicit SweepNeighbours(QueryFilter filter) : filter(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (!filter.accepts(proxy)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionShape()->isConcave()) {
            concave.push_back(object);
        } else {
            other = true;
        }
        return true;
    }
    QueryFilter filter;
    std::vector<const btCollisionObject*> concave;
    bool other = false;
};

// Whether every corner of every triangle handed over lies below a height, in world space.
struct TrianglesBelow : btTriangleCallback {
    TrianglesBelow(const btTransform& toWorld, btScalar height) : toWorld(toWorld), height(height) {}
    void processTriangle(btVector3* triangle, int, int) override {
        for (int i = 0; i < 3; ++i) {
            if (!((toWorld * triangle[i]).y() < height)) below = false;
        }
    }
    const btTransform& toWorld;
    btScalar height;
    bool below = true;
};

// The objects a query would look at whose bounds reach into a box.
struct BoundsCollector : btBroadphaseAabbCallback {
    BoundsCollector(QueryFilter filter, std::vector<const btCollisionObject*>& met)
        : filter(filter), met(met) {
        met.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.accepts(proxy))
            met.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    QueryFilter filter;
    std::vector<const btCollisionObject*>& met;
};

btTransform entryPose(const PhysicsEntry& entry, const Node& node) {
    if (entry.followsRotation) return shapeTransform(node, entry.center);
    return btTransform(btMatrix3x3::getIdentity(), toBullet(node.position() + entry.center));
}

const Node* nodeOf(const SceneObject& object) {
    return object.valid() ? &object.node() : nullptr;
}

CastHit toHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
              float distance) {
    CastHit hit;
    hit.hit = true;
    hit.point = fromBullet(point);
    hit.normal = fromBullet(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    if (const PhysicsEntry* entry = entryOf(object)) hit.object = SceneObject(entry->node);
    return hit;
}

}  // namespace

std::unique_ptr<SceneSimulation> makeSceneSimulation() {
    return std::make_unique<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->restingContacts.serve(impl_->dispatcher);
    impl_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world; they find their entries no longer registered.
    for (auto& entry : impl_->entries) {
        impl_->world.removeCollisionObject(entry->object.get());
        impl_->unwatch(*entry);
        entry->world = nullptr;
    }
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->world.setGravity(toBullet(gravity));
}
Vec3 PhysicsWorld::gravity() const {
    return fromBullet(impl_->world.getGravity());
}
void PhysicsWorld::setRaysHitTriggers(bool hit) {
    impl_->raysHitTriggers = hit;
}
bool PhysicsWorld::raysHitTriggers() const {
    return impl_->raysHitTriggers;
}

CastHit PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float length, const SceneObject& ignore) {
    Vec3 unit = direction.normalized();
    if (length <= 0.0f || unit.length() == 0.0f) return {};
    impl_->syncAll();
    btVector3 from = toBullet(origin);
    btVector3 to = toBullet(origin + unit * length);
    FilteredRay ray(from, to, QueryFilter{impl_->raysHitTriggers, true, nodeOf(ignore)});
    castRay(impl_->broadphase, from, to, ray, keptRaysOf);
    if (!ray.hasHit()) return {};
    return toHit(ray.m_collisionObject, ray.m_hitPointWorld, ray.m_hitNormalWorld,
                 ray.m_closestHitFraction * length);
}

CastHit PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                                 const SceneObject& ignore) {
    Vec3 unit = direction.normalized();
    if (length <= 0.0f || radius <= 0.0f || unit.length() == 0.0f) return {};
    impl_->syncAll();
    if (unit.x == 0.0f && unit.z == 0.0f && unit.y > 0.0f &&
        impl_->clearStraightUp(origin, radius, length, nodeOf(ignore)))
        return {};
    return sweep(origin, radius, direction, length, ignore);
}

CastHit PhysicsWorld::sweep(Vec3 origin, float radius, Vec3 direction, float length,
                            const SceneObject& ignore) {
    Vec3 unit = direction.normalized();
    if (length <= 0.0f || radius <= 0.0f || unit.length() == 0.0f) return {};
    impl_->syncAll();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBullet(origin));
    btTransform to(btQuaternion::getIdentity(), toBullet(origin + unit * length));
    FilteredSweep sweep(from.getOrigin(), to.getOrigin(), QueryFilter{false, false, nodeOf(ignore)});
    castBall(impl_->broadphase, sphere, from, to, sweep, 0.0f, keptRaysOf);
    if (!sweep.hasHit()) return {};
    return toHit(sweep.m_hitCollisionObject, sweep.m_hitPointWorld, sweep.m_hitNormalWorld,
                 sweep.m_closestHitFraction * length);
}

bool PhysicsWorld::bodyPathMeetsSolid(const SceneObject& body, Vec3 travel, bool quick) {
    impl_->syncAll();
    const Node* node = nodeOf(body);
    for (const auto& entry : impl_->entries) {
        const btRigidBody* moving = entry->rigidBody();
        if (!moving || entry->liveNode() != node || !moving->getCollisionShape()->isConvex()) continue;
        const auto& shape = *static_cast<const btConvexShape*>(moving->getCollisionShape());
        const btTransform& from = moving->getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + toBullet(travel));
        if (quick) return impl_->meetsSolid(*moving, shape, from, to);
        SolidSweep sweep(moving, from.getOrigin(), to.getOrigin());
        impl_->world.convexSweepTest(&shape, from, to, sweep);
        return sweep.hasHit();
    }
    return false;
}

SceneObject PhysicsWorld::dropBall(Vec3 top, float radius, float depth, const SceneObject& ignore) {
    impl_->syncAll();
    // Bullet's bounds already hold the shapes' margins; this covers rounding on top.
    constexpr float kSlack = 0.05f;
    float bottom = top.y - depth;
    BoundsCollector near(QueryFilter{false, false, nodeOf(ignore)}, impl_->dropMet);
    btVector3 low(top.x - radius - kSlack, bottom - radius - kSlack, top.z - radius - kSlack);
    btVector3 high(top.x + radius + kSlack, top.y + radius + kSlack, top.z + radius + kSlack);
    impl_->broadphase.aabbTest(low, high, near);
    // Bullet's sweep looks only at what its bounds reach, all inside this box.
    if (near.met.empty()) return {};
    const btCollisionObject* ground = nullptr;
    std::vector<const btCollisionObject*>& others = impl_->dropOthers;
    others.clear();
    for (const btCollisionObject* object : near.met) {
        if (entryOf(object)->kind != EntryKind::Terrain) {
            others.push_back(object);
        } else if (ground) {
            ground = nullptr;  // two height fields: the sweep sorts them out
            break;
        } else {
            ground = object;
        }
    }
    if (ground && impl_->ballReachesOver(*ground, top, radius)) {
        btVector3 shapeLow;
        btVector3 shapeHigh;
        ground->getCollisionShape()->getAabb(ground->getWorldTransform(), shapeLow, shapeHigh);
        bool through = top.y - radius > shapeHigh.y() + kSlack && bottom + radius < shapeLow.y() - kSlack;
        if (through) {
            Vec3 end = top + Vec3{0.0f, -1.0f, 0.0f} * depth;
            if (const btCollisionObject* first =
                    impl_->firstOverGround(*ground, top, end, radius, low, high)) {
                return SceneObject(entryOf(first)->node);
            }
        }
    }
    return sphereCast(top, radius, {0.0f, -1.0f, 0.0f}, depth, ignore).object;
}

// A height field's surface spans its whole grid, so a ball that reaches over the grid by a
// clear width, falling from above the field to below it, cannot pass it by, even with its
// centre past the edge. The grid is the field's bounds less its margin when the field is not
// turned; a turned one is left to the sweep.
bool PhysicsWorld::Impl::ballReachesOver(const btCollisionObject& ground, Vec3 top, float radius) {
    constexpr btScalar kSlack = 0.05f;
    constexpr btScalar kOverlap = 0.1f;
    const btTransform& toWorld = ground.getWorldTransform();
    if (!(toWorld.getBasis() == btMatrix3x3::getIdentity())) return false;
    const btCollisionShape& shape = *ground.getCollisionShape();
    btVector3 low;
    btVector3 high;
    shape.getAabb(toWorld, low, high);
    const btScalar inset = shape.getMargin() + kSlack;
    const btScalar reach = radius - kOverlap;
    if (!(reach > 0.0f && low.x() + inset < high.x() - inset && low.z() + inset < high.z() - inset))
        return false;
    const btScalar x = std::clamp<btScalar>(top.x, low.x() + inset, high.x() - inset);
    const btScalar z = std::clamp<btScalar>(top.z, low.z() + inset, high.z() - inset);
    const btScalar dx = top.x - x;
    const btScalar dz = top.z - z;
    return dx * dx + dz * dz < reach * reach;
}

// The ball is swept against each object beside the ground on its own, as Bullet's sweep does
// for every object it takes. The earliest of them is the answer when the ball, meeting it,
// is still above every corner of the ground beneath: the ground lies within its corners, so
// the ball cannot have reached it before.
const btCollisionObject* PhysicsWorld::Impl::firstOverGround(const btCollisionObject& ground, Vec3 top,
                                                             Vec3 end, float radius, const btVector3& low,
                                                             const btVector3& high) {
    btSphereShape ball(radius);
    btTransform from(btQuaternion::getIdentity(), toBullet(top));
    btTransform to(btQuaternion::getIdentity(), toBullet(end));
    const btCollisionObject* first = nullptr;
    btScalar firstFraction = 1.0f;
    for (const btCollisionObject* object : dropOthers) {
        btCollisionWorld::ClosestConvexResultCallback alone(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&ball, from, to, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), alone,
                                            0.0f);
        if (!alone.hasHit()) continue;
        // A tie would go to whichever Bullet looks at first: leave it to the sweep.
        if (alone.m_closestHitFraction == firstFraction) return nullptr;
        if (alone.m_closestHitFraction < firstFraction) {
            first = object;
            firstFraction = alone.m_closestHitFraction;
        }
    }
    if (!first) return &ground;
    // Far wider than the distance at which Bullet counts a touch, the ground's margin added.
    const btScalar clearance = 0.1f + ground.getCollisionShape()->getMargin();
    const btScalar lowest = top.y + (end.y - top.y) * firstFraction - radius;
    const btTransform& toWorld = ground.getWorldTransform();
    btVector3 localLow;
    btVector3 localHigh;
    btTransformAabb(low, high, 0.0f, toWorld.inverse(), localLow, localHigh);
    TrianglesBelow corners(toWorld, lowest - clearance);
    static_cast<const btConcaveShape*>(ground.getCollisionShape())
        ->processAllTriangles(&corners, localLow, localHigh);
    return corners.below ? first : nullptr;
}

void PhysicsWorld::animate(float dt) {
    // A callback may switch objects off, which edits the list: walk a copy, kept for its room.
    std::vector<std::weak_ptr<RootMotionSource>>& sources = impl_->animating;
    sources.assign(impl_->animated.begin(), impl_->animated.end());
    for (auto& weak : sources) {
        auto source = weak.lock();
        if (source && source->animating()) source->advance(dt);
    }
    sources.clear();
}

std::vector<TriggerEvent> PhysicsWorld::step(float dt) {
    if (dt <= 0.0f) return {};
    Impl& impl = *impl_;
    impl.syncAll();
    impl.advance(dt);
    for (auto& entry : impl.entries) impl.writeBodyToNode(*entry);
    // Triggers carried by a body's object follow it before touching is judged.
    impl.syncMoved(false);

    std::set<TouchingPair> now = impl.findTouching();
    std::vector<TriggerEvent> stops;
    std::vector<TriggerEvent> starts;
    auto report = [](std::vector<TriggerEvent>& out, const TouchingPair& pair, bool entered) {
        out.push_back({pair.firstNode, pair.secondNode, entered});
        out.push_back({pair.secondNode, pair.firstNode, entered});
    };
    for (const auto& pair : impl.touching) {
        if (!now.count(pair)) report(stops, pair, false);
    }
    for (const auto& pair : now) {
        if (!impl.touching.count(pair)) report(starts, pair, true);
    }
    impl.touching = std::move(now);

    // Stops before starts, so moving from one volume into the next ends inside the next;
    // within each, by the ids of the receiving and the touched object.
    auto byIds = [](const TriggerEvent& a, const TriggerEvent& b) {
        auto key = [](const TriggerEvent& e) {
            auto self = e.self.lock();
            auto other = e.other.lock();
            return std::make_tuple(self ? self->id() : std::string(), other ? other->id() : std::string());
        };
        return key(a) < key(b);
    };
    std::stable_sort(stops.begin(), stops.end(), byIds);
    std::stable_sort(starts.begin(), starts.end(), byIds);
    stops.insert(stops.end(), starts.begin(), starts.end());
    return stops;
}

void PhysicsWorld::add(const std::shared_ptr<PhysicsEntry>& entry) {
    if (entry->world) return;
    Node* node = entry->liveNode();
    if (!node) return;
    entry->world = this;
    entry->serial = impl_->nextSerial++;
    entry->object->setUserPointer(entry.get());
    btTransform pose = entryPose(*entry, *node);
    entry->object->setWorldTransform(pose);
    entry->object->setInterpolationWorldTransform(pose);
    entry->sceneNode = dynamic_cast<SceneNode*>(node);
    entry->stamp = ++impl_->stamps;
    impl_->watch(*entry);
    impl_->noteSynced(*entry, *node);
    impl_->insert(*entry);
    impl_->entries.push_back(entry);
}

void PhysicsWorld::remove(PhysicsEntry& entry) {
    if (entry.world != this) return;
    impl_->world.removeCollisionObject(entry.object.get());
    impl_->restingContacts.forget(entry.object.get());
    impl_->unwatch(entry);
    entry.world = nullptr;
    if (Node* node = entry.liveNode()) impl_->forget(node);
    std::erase_if(impl_->entries, [&](const auto& held) { return held.get() == &entry; });
    // A destroyed object's pairs can no longer be named by its node: drop every pair
    // whose side has gone.
    std::erase_if(impl_->touching, [](const TouchingPair& pair) {
        auto first = pair.firstNode.lock();
        auto second = pair.secondNode.lock();
        return !first || !second || first->destroyed() || second->destroyed();
    });
}

void PhysicsWorld::refresh(PhysicsEntry& entry) {
    if (entry.world != this) return;
    entry.stamp = ++impl_->stamps;
    impl_->world.removeCollisionObject(entry.object.get());
    impl_->insert(entry);
}

void PhysicsWorld::addAnimated(const std::shared_ptr<RootMotionSource>& source) {
    std::erase_if(impl_->animated, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : impl_->animated) {
        if (weak.lock() == source) return;
    }
    impl_->animated.push_back(source);
}

SceneObject PhysicsWorld::findTagged(const std::string& tag) const {
    for (const auto& entry : impl_->entries) {
        auto node = entry->node.lock();
        if (node && !node->destroyed() && node->tag() == tag && node->activeInHierarchy()) {
            return SceneObject(node);
        }
    }
    return {};
}

void PhysicsWorld::Impl::insert(PhysicsEntry& entry) {
    switch (entry.kind) {
        case EntryKind::Body:
            world.addRigidBody(entry.rigidBody());
            break;
        case EntryKind::Trigger:
            // Triggers pair with nothing inside Bullet: touching is asked for after the step.
            world.addCollisionObject(entry.object.get(), btBroadphaseProxy::SensorTrigger, 0);
            break;
        case EntryKind::Collider:
        case EntryKind::Terrain:
            world.addCollisionObject(entry.object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            break;
    }
}

// Bullet's sweep takes a triangle only when the ball, where it starts, is closing in on it
// (the closest points' normal against the motion); a ball that starts above every corner of
// every triangle in its path and rises moves away from all of them. So when nothing but
// height fields lies in the path and their triangles there are all below the ball's centre,
// the sweep is sure to meet nothing. The box and the margin are wider than the ones Bullet
// uses, which only adds triangles to the test.
bool PhysicsWorld::Impl::clearStraightUp(Vec3 origin, float radius, float length, const Node* ignore) {
    constexpr btScalar kSlack = 0.05f;
    // Well above the triangles, so the closest points are a plain separation, never a touch.
    constexpr btScalar kClearance = 0.01f;
    const btScalar reach = radius + kSlack;
    const btVector3 low(origin.x - reach, origin.y - reach, origin.z - reach);
    const btVector3 high(origin.x + reach, origin.y + length + reach, origin.z + reach);
    SweepNeighbours near(QueryFilter{false, false, ignore});
    broadphase.aabbTest(low, high, near);
    if (near.other) return false;
    const btScalar below = origin.y - kClearance;
    for (const btCollisionObject* object : near.concave) {
        const btTransform& toWorld = object->getWorldTransform();
        btVector3 localLow;
        btVector3 localHigh;
        btTransformAabb(low, high, 0.0f, toWorld.inverse(), localLow, localHigh);
        TrianglesBelow triangles(toWorld, below);
        static_cast<const btConcaveShape*>(object->getCollisionShape())
            ->processAllTriangles(&triangles, localLow, localHigh);
        if (!triangles.below) return false;
    }
    return true;
}

int PhysicsWorld::Impl::partsFor(float dt) {
    int parts = 1;
    for (const auto& entry : entries) {
        btRigidBody* body = entry->rigidBody();
        if (!body || body->isStaticOrKinematicObject()) continue;
        btVector3 acceleration = body->getTotalForce() * body->getInvMass() + body->getGravity();
        btVector3 travel = (body->getLinearVelocity() + acceleration * dt) * dt;
        float length = travel.length();
        if (length <= kMaxTravelPerPart) continue;
        if (!body->getCollisionShape()->isConvex()) continue;
        const auto* shape = static_cast<const btConvexShape*>(body->getCollisionShape());
        btTransform from = body->getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + travel);
        // A body in free flight keeps its plain step.
        if (!meetsSolid(*body, *shape, from, to)) continue;
        parts = std::max(parts, static_cast<int>(std::ceil(length / kMaxTravelPerPart)));
    }
    return std::min(parts, kMaxParts);
}

// Whether Bullet's sweep of a body's shape along its path would hit anything solid: it does
// when any one object it looks at is hit, so the cheap ones go first and the first hit ends it.
bool PhysicsWorld::Impl::meetsSolid(const btRigidBody& body, const btConvexShape& shape,
                                    const btTransform& from, const btTransform& to) {
    SweepCandidates gather(&body, from.getOrigin(), to.getOrigin(), sweepCandidates);
    world.convexSweepTest(&shape, from, to, gather);
    for (bool triangles : {false, true}) {
        for (const btCollisionObject* object : sweepCandidates) {
            if (walksTriangles(*object->getCollisionShape()) == triangles &&
                sweepMeets(body, shape, from, to, *object, sweepTriangles))
                return true;
        }
    }
    return false;
}

void PhysicsWorld::Impl::advance(float dt) {
    int parts = partsFor(dt);
    float part = dt / static_cast<float>(parts);
    // Bullet forgets the forces game code added after each call: every part gets them again.
    std::vector<std::pair<btRigidBody*, btVector3>> forces;
    if (parts > 1) {
        for (const auto& entry : entries) {
            btRigidBody* body = entry->rigidBody();
            if (body && !body->isStaticOrKinematicObject()) forces.emplace_back(body, body->getTotalForce());
        }
    }
    for (int i = 0; i < parts; ++i) {
        if (i > 0) {
            for (auto& [body, force] : forces) body->applyCentralForce(force);
        }
        world.stepSimulation(part, 0, part);
    }
}

// Read the pose before taking its number: reading is what lets the next move change it.
void PhysicsWorld::Impl::noteSynced(PhysicsEntry& entry, const Node& node) {
    entry.syncedPosition = node.position();
    entry.syncedEuler = node.eulerAngles();
    if (entry.sceneNode) entry.syncedVersion = entry.sceneNode->poseVersion();
}

void PhysicsWorld::Impl::syncFromNode(PhysicsEntry& entry) {
    if (entry.sceneNode && !entry.node.expired() && entry.sceneNode->poseVersion() == entry.syncedVersion) {
        return;
    }
    Node* node = entry.liveNode();
    if (!node) return;
    Vec3 position = node->position();
    Vec3 euler = node->eulerAngles();
    if (position != entry.syncedPosition || euler != entry.syncedEuler) {
        btTransform pose = entryPose(entry, *node);
        entry.object->setWorldTransform(pose);
        entry.object->setInterpolationWorldTransform(pose);
        if (btRigidBody* body = entry.rigidBody()) body->activate(true);
        world.updateSingleAabb(entry.object.get());
        entry.stamp = ++stamps;
    }
    noteSynced(entry, *node);
}

void PhysicsWorld::Impl::syncAll() {
    // Nothing anywhere moved since the last time every entry was in line.
    uint64_t changes = SceneNode::poseChanges();
    if (changes == syncedChanges) return;
    syncMoved(true);
    syncedChanges = changes;
}

void PhysicsWorld::Impl::syncMoved(bool bodies) {
    if (unwatched > 0) {
        for (auto& entry : entries) {
            if (bodies || entry->kind != EntryKind::Body) syncFromNode(*entry);
        }
        return;
    }
    // The order matters to Bullet: its broadphase tree takes the new bounds one by one.
    moving.swap(moved);
    std::sort(moving.begin(), moving.end(),
              [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->serial < b->serial; });
    for (PhysicsEntry* entry : moving) {
        if (!bodies && entry->kind == EntryKind::Body) {
            moved.push_back(entry);
            continue;
        }
        entry->queued = false;
        syncFromNode(*entry);
    }
    moving.clear();
}

// An entry on a scene node hears of its moves; any other is looked at on every sync.
void PhysicsWorld::Impl::watch(PhysicsEntry& entry) {
    if (!entry.sceneNode) {
        ++unwatched;
        return;
    }
    entry.moved = &moved;
    entry.queued = false;
    entry.sceneNode->watchPose(entry);
}

void PhysicsWorld::Impl::unwatch(PhysicsEntry& entry) {
    if (!entry.moved) {
        if (entry.world) --unwatched;
        return;
    }
    // The node pointer is good only while the node lives.
    if (auto node = entry.node.lock()) entry.sceneNode->unwatchPose(entry);
    if (entry.queued) std::erase(moved, &entry);
    entry.moved = nullptr;
    entry.queued = false;
}

void PhysicsWorld::Impl::writeBodyToNode(PhysicsEntry& entry) {
    btRigidBody* body = entry.rigidBody();
    if (!body || body->isStaticOrKinematicObject()) return;
    Node* node = entry.liveNode();
    if (!node) return;
    const btTransform& pose = body->getWorldTransform();
    node->setPosition(fromBullet(pose.getOrigin() - pose.getBasis() * toBullet(entry.center)));
    if (entry.rotationFromBody) node->setEulerAngles(eulerDegrees(pose.getBasis()));
    // What the node holds after the write, so rounding in the scene graph is not taken
    // for game code moving it.
    noteSynced(entry, *node);
}

// Two still objects touch as they did at the last step unless either got a new pose or
// shape since: only pairs with something moving go through the narrow phase again.
bool PhysicsWorld::Impl::touches(PhysicsEntry& trigger, const btCollisionObject* other,
                                 std::vector<PhysicsEntry::Touch>& seen) {
    const PhysicsEntry* near = entryOf(other);
    bool still = near && near->kind != EntryKind::Body;
    if (still && trigger.touchesStamp == trigger.stamp) {
        for (const PhysicsEntry::Touch& touch : trigger.touches) {
            if (touch.other == other && touch.otherStamp == near->stamp) {
                seen.push_back(touch);
                return touch.touching;
            }
        }
    }
    OverlapCollector overlap;
    world.contactPairTest(trigger.object.get(), const_cast<btCollisionObject*>(other), overlap);
    if (still) seen.push_back({other, near->stamp, overlap.overlaps});
    return overlap.overlaps;
}

std::set<TouchingPair> PhysicsWorld::Impl::findTouching() {
    std::set<TouchingPair> found;
    for (const auto& entry : entries) {
        if (entry->kind != EntryKind::Trigger) continue;
        auto self = entry->node.lock();
        if (!self || self->destroyed()) continue;
        btVector3 low;
        btVector3 high;
        entry->object->getCollisionShape()->getAabb(entry->object->getWorldTransform(), low, high);
        // The lists are kept from trigger to trigger and step to step: this runs for every
        // trigger every step.
        nearby.clear();
        TriggerNeighbours neighbours(entry->object.get(), nearby);
        broadphase.aabbTest(low, high, neighbours);
        seen.clear();
        touched.clear();
        for (const btCollisionObject* object : nearby) {
            if (touches(*entry, object, seen)) touched.push_back(object);
        }
        entry->touches.swap(seen);
        entry->touchesStamp = entry->stamp;
        for (const btCollisionObject* object : touched) {
            const PhysicsEntry* other = entryOf(object);
            if (!other) continue;
            auto otherNode = other->node.lock();
            if (!otherNode || otherNode->destroyed() || otherNode == self) continue;
            // A trigger carried by an object does not touch that object's own parts.
            if (within(self.get(), otherNode.get()) || within(otherNode.get(), self.get())) continue;
            TouchingPair pair{self->id(), otherNode->id(), self.get(), otherNode.get(), self, otherNode};
            if (std::tie(pair.secondId, pair.second) < std::tie(pair.firstId, pair.first)) {
                pair =
                    TouchingPair{otherNode->id(), self->id(), otherNode.get(), self.get(), otherNode, self};
            }
            found.insert(std::move(pair));
        }
    }
    return found;
}

void PhysicsWorld::Impl::forget(const Node* node) {
    std::erase_if(touching,
                  [&](const TouchingPair& pair) { return pair.first == node || pair.second == node; });
}

}  // namespace mf
