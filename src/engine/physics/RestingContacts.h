#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mf {

// A body standing on the ground meets it the same way step after step, and a step in which
// its pair with the ground is new (a body whose shape was set again leaves Bullet's pairs and
// joins them afresh) has Bullet work the contact out again from every triangle beneath it.
// A new pair's contact depends on nothing but the two poses, the two shapes, their materials
// and the world's contact settings; so it is kept, and while all of those are the same to
// the bit the kept points are handed back instead. A pair that already holds points goes
// through Bullet's own work, which merges the new points into the old.
//
// It serves box, ball and capsule shapes on height fields and triangle meshes.
class RestingContacts {
public:
    RestingContacts();
    RestingContacts(const RestingContacts&) = delete;
    RestingContacts& operator=(const RestingContacts&) = delete;

    // From now on the dispatcher makes its new pairs of those shapes through this memory;
    // it must outlive every pair the dispatcher makes.
    void serve(btCollisionDispatcher& dispatcher);
    // What was kept against `object` as the ground: it leaves the world or takes another
    // shape, whose memory may come back holding something else.
    void forget(const btCollisionObject* object);

    // How many times kept points were handed back.
    size_t handedBack() const { return handedBack_; }

    // Every input a new pair's contact depends on, as bits; `words` words are used.
    struct Key {
        static constexpr size_t kMaxWords = 96;
        std::array<uint32_t, kMaxWords> bits{};
        size_t words = 0;
        friend bool operator==(const Key& a, const Key& b) {
            if (a.words != b.words) return false;
            for (size_t i = 0; i < a.words; ++i) {
                if (a.bits[i] != b.bits[i]) return false;
            }
            return true;
        }
    };

    // For the pair's collision algorithm: the points of a new pair with this key, or null.
    const btManifoldPoint* find(const btCollisionObject* convex, const btCollisionObject* ground,
                                const Key& key, int& count) const;
    void keep(const btCollisionObject* convex, const btCollisionObject* ground, const Key& key,
              const btPersistentManifold& manifold);
    void countHandedBack() { ++handedBack_; }
    btManifoldArray& manifolds() { return manifolds_; }  // a list kept for its room

private:
    struct Kept {
        const btCollisionObject* convex = nullptr;
        const btCollisionObject* ground = nullptr;
        Key key;
        int count = 0;
        std::array<btManifoldPoint, MANIFOLD_CACHE_SIZE> points;
    };
    struct Create final : btCollisionAlgorithmCreateFunc {
        Create(RestingContacts& kept, bool swapped) : kept(kept) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        RestingContacts& kept;
    };

    std::vector<Kept> kept_;
    Create create_;
    Create createSwapped_;
    btManifoldArray manifolds_;
    size_t handedBack_ = 0;
};

}  // namespace mf
