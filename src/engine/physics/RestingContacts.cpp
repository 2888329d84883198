/*
 * Remembers the contact points Bullet finds for a box, ball or capsule on concave ground and gives
 * them back when a new pair meets with bit-identical inputs. serve registers create functions with
 * the dispatcher, which then build a RestingContactAlgorithm for such pairs. That algorithm writes
 * the pair's inputs into a key and asks find for a match; on a miss it lets Bullet do the work and
 * hands the outcome to keep. The algorithms share one RestingContacts, with its scratch manifold
 * list, and take no lock, so their pairs must be processed on one thread.
 */
#include "engine/physics/RestingContacts.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace mf {

namespace {

static_assert(sizeof(btScalar) == sizeof(uint32_t), "the key holds single-precision numbers");

// What is kept against each pair at most; a body meets a few grounds at once.
constexpr size_t kMostKept = 16;

class KeyWriter {
public:
    explicit KeyWriter(RestingContacts::Key& key) : key_(key) { key_.words = 0; }
    // Words past the limit are dropped but remembered in full_, and describe then refuses the key:
    // pairs that differ only in a dropped word would otherwise look equal.
    void add(uint32_t word) {
        if (key_.words == RestingContacts::Key::kMaxWords) {
            full_ = true;
            return;
        }
        key_.bits[key_.words++] = word;
    }
    void add(bool flag) { add(static_cast<uint32_t>(flag)); }
    void add(int number) { add(static_cast<uint32_t>(number)); }
    // Copying the bits makes the comparison exact: 0.0 and -0.0 count as different, which costs a
    // miss at worst.
    void add(btScalar number) {
        uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        add(bits);
    }
    void add(uintptr_t address) {
        add(static_cast<uint32_t>(address));
        add(static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32));
    }
    void add(const btVector3& v) {
        add(v.x());
        add(v.y());
        add(v.z());
    }
    void add(const btTransform& pose) {
        for (int row = 0; row < 3; ++row) add(pose.getBasis().getRow(row));
        add(pose.getOrigin());
    }
    bool full() const { return full_; }

private:
    RestingContacts::Key& key_;
    bool full_ = false;
};

bool keptShape(int type) {
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// The key of a new pair, or false where the contact may depend on more than a key holds
// (a callback that sees or changes contacts, a debug drawer, a shape not served).
bool describe(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& ground,
              const btManifoldResult& result, const btPersistentManifold& manifold,
              const btDispatcherInfo& info, RestingContacts::Key& key) {
    if (info.m_debugDraw || gContactAddedCallback || gContactStartedCallback || gContactEndedCallback ||
        gContactDestroyedCallback || gContactProcessedCallback) {
        return false;
    }
    const btCollisionShape* shape = convex.getCollisionShape();
    const int type = shape->getShapeType();
    if (!keptShape(type) || !ground.getCollisionShape()->isConcave()) return false;
    // The cast relies on the keptShape test above: box, sphere and capsule all derive from
    // btConvexInternalShape. The convex shape goes in by its values, not its address, so a capsule
    // built anew with the same size still matches.
    const auto& solid = *static_cast<const btConvexInternalShape*>(shape);
    KeyWriter out(key);
    out.add(type);
    out.add(type == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape&>(solid).getUpAxis() : 0);
    out.add(solid.getImplicitShapeDimensions());
    out.add(solid.getMargin());
    out.add(solid.getLocalScaling());
    // The ground's shape is the same for as long as its object keeps it (see forget).
    const btCollisionShape* under = ground.getCollisionShape();
    out.add(under->getShapeType());
    // The heights or triangles are not read; the address stands for them, so a ground shape must
    // not be altered in place while entries for it are kept.
    out.add(reinterpret_cast<uintptr_t>(under));
    out.add(under->getMargin());
    out.add(under->getLocalScaling());
    out.add(convex.getWorldTransform());
    out.add(ground.getWorldTransform());
    // Bullet stores the combined friction, restitution and the like in each contact point, so
    // points made with other materials must not match.
    for (const btCollisionObject* object : {convex.getCollisionObject(), ground.getCollisionObject()}) {
        out.add(object->getFriction());
        out.add(object->getRestitution());
        out.add(object->getRollingFriction());
        out.add(object->getSpinningFriction());
        out.add(object->getContactDamping());
        out.add(object->getContactStiffness());
        out.add(object->getCollisionFlags());
    }
    out.add(result.getBody0Internal() == convex.getCollisionObject());
    out.add(result.m_closestPointDistanceThreshold);
    out.add(manifold.getContactBreakingThreshold());
    out.add(manifold.getContactProcessingThreshold());
    out.add(gContactBreakingThreshold);
    out.add(info.m_enableSatConvex);
    out.add(info.m_useEpa);
    out.add(info.m_useConvexConservativeDistanceUtil);
    out.add(info.m_convexConservativeDistanceThreshold);
    for (CalculateCombinedCallback combine :
         {gCalculateCombinedRestitutionCallback, gCalculateCombinedFrictionCallback,
          gCalculateCombinedRollingFrictionCallback, gCalculateCombinedSpinningFrictionCallback,
          gCalculateCombinedContactDampingCallback, gCalculateCombinedContactStiffnessCallback}) {
        out.add(reinterpret_cast<uintptr_t>(combine));
    }
    // The calls above write 75 words: 16 for the shapes, 24 for the poses, 14 for the two objects,
    // 9 for thresholds and settings and 12 for the callbacks, which leaves 21 of the 96 free.
    return !out.full();
}

// Bullet's own algorithm for a convex shape on a concave one, with the kept points of a new
// pair handed back where the key matches.
class RestingContactAlgorithm final : public btConvexConcaveCollisionAlgorithm {
public:
    RestingContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                            bool swapped, RestingContacts& kept)
        : btConvexConcaveCollisionAlgorithm(info, body0, body1, swapped), kept_(kept), swapped_(swapped) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper* convex = swapped_ ? body1 : body0;
        const btCollisionObjectWrapper* ground = swapped_ ? body0 : body1;
        btPersistentManifold* manifold = pairManifold();
        RestingContacts::Key key;
        // Taken before Bullet's work, which fills the manifold. Once a pair holds points the
        // outcome also depends on those, and the key does not cover them.
        const bool fresh = manifold && manifold->getNumContacts() == 0 &&
                           describe(*convex, *ground, *result, *manifold, info, key);
        if (fresh) {
            int count = 0;
            if (const btManifoldPoint* points =
                    kept_.find(convex->getCollisionObject(), ground->getCollisionObject(), key, count)) {
                // What Bullet's work below leaves in a new pair's manifold.
                result->setPersistentManifold(manifold);
                manifold->setBodies(convex->getCollisionObject(), ground->getCollisionObject());
                for (int i = 0; i < count; ++i) manifold->getContactPoint(i) = points[i];
                manifold->setNumContacts(count);
                kept_.countHandedBack();
                return;
            }
        }
        btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, info, result);
        // Copied straight after the collision work, before the step's solver writes its impulses
        // into the points. An empty manifold is kept too, so a pair found not touching is also
        // answered from memory.
        if (fresh) kept_.keep(convex->getCollisionObject(), ground->getCollisionObject(), key, *manifold);
    }

private:
    // Gives null unless the algorithm holds exactly one manifold; the caller then skips the memory
    // and lets Bullet work. resize(0) empties the shared list but keeps its buffer for the next
    // pair.
    btPersistentManifold* pairManifold() {
        btManifoldArray& list = kept_.manifolds();
        list.resize(0);
        getAllContactManifolds(list);
        return list.size() == 1 ? list[0] : nullptr;
    }

    RestingContacts& kept_;
    bool swapped_;
};

}  // namespace

// Both create functions refer back to this object and are registered by address, so it must stay
// where it is.
RestingContacts::RestingContacts() : create_(*this, false), createSwapped_(*this, true) {}

btCollisionAlgorithm* RestingContacts::Create::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher owns this memory and takes it back when the pair goes, hence placement new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RestingContactAlgorithm));
    return new (memory) RestingContactAlgorithm(info, body0, body1, m_swapped, kept);
}

void RestingContacts::serve(btCollisionDispatcher& dispatcher) {
    btCollisionConfiguration& configuration = *dispatcher.getCollisionConfiguration();
    for (int convex : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        for (int ground : {TERRAIN_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE}) {
            // Only where Bullet itself would use its convex-on-concave algorithm.
            if (dynamic_cast<btConvexConcaveCollisionAlgorithm::CreateFunc*>(
                    configuration.getCollisionAlgorithmCreateFunc(convex, ground))) {
                dispatcher.registerCollisionCreateFunc(convex, ground, &create_);
            }
            if (dynamic_cast<btConvexConcaveCollisionAlgorithm::SwappedCreateFunc*>(
                    configuration.getCollisionAlgorithmCreateFunc(ground, convex))) {
                dispatcher.registerCollisionCreateFunc(ground, convex, &createSwapped_);
            }
        }
    }
}

// Checks both sides, since an address may be reused by another object whether it stood as the
// ground or as the convex body.
void RestingContacts::forget(const btCollisionObject* object) {
    std::erase_if(kept_,
                  [object](const Kept& kept) { return kept.ground == object || kept.convex == object; });
}

// A hit with no contacts gives a non-null pointer and a count of 0; null means no match, and count
// is then left untouched. The pointer leads into kept_, so it holds only until the next keep or
// forget.
const btManifoldPoint* RestingContacts::find(const btCollisionObject* convex, const btCollisionObject* ground,
                                             const Key& key, int& count) const {
    for (const Kept& kept : kept_) {
        if (kept.convex == convex && kept.ground == ground && kept.key == key) {
            count = kept.count;
            return kept.points.data();
        }
    }
    return nullptr;
}

void RestingContacts::keep(const btCollisionObject* convex, const btCollisionObject* ground, const Key& key,
                           const btPersistentManifold& manifold) {
    auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) {
        return kept.convex == convex && kept.ground == ground;
    });
    if (same == kept_.end()) {
        // The limit covers the whole list, with one entry per pair. An entry keeps its place when
        // overwritten, so the one dropped is the one added first, not the one longest unused.
        if (kept_.size() == kMostKept) kept_.erase(kept_.begin());
        same = kept_.insert(kept_.end(), Kept{});
    }
    same->convex = convex;
    same->ground = ground;
    same->key = key;
    same->count = std::min(manifold.getNumContacts(), static_cast<int>(MANIFOLD_CACHE_SIZE));
    for (int i = 0; i < same->count; ++i) same->points[static_cast<size_t>(i)] = manifold.getContactPoint(i);
}

}  // namespace mf
