/*
 * Builds the same small scene twice, once in a StillBoundsWorld and once in Bullet's own
 * btDiscreteDynamicsWorld, and holds the two to the same bits. Yard owns one world and all that is
 * in it; objects of the same index in two yards match each other. The test makes each change in
 * both yards, steps both, and has sameState compare them after each step, so a failure names the
 * first step at which they part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/StillBoundsWorld.h"

namespace mf::testing {
namespace {

// A floor, a row of crates and balls, and a ball body rolling among them, in a world of the
// given kind; each still object has its entry, as the game's do.
template <class World>
struct Yard {
    Yard() {
        // The floor is objects[0]. Its centre lies at -0.5 with half height 0.5, so its top is at
        // y = 0.
        add(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)), {0, -0.5f, 0});
        for (int i = 0; i < 6; ++i) {
            std::unique_ptr<btCollisionShape> shape;
            // Object i + 1 comes from round i, so objects 1, 3 and 5 are boxes and 2, 4 and 6 are
            // balls, at x = -5, -3 and so on to 5.
            if (i % 2 == 0) {
                shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
            } else {
                shape = std::make_unique<btSphereShape>(0.6f);
            }
            add(std::move(shape), {-5.0f + 2.0f * static_cast<float>(i), 0.5f, 1.0f});
        }
        ball = std::make_unique<btSphereShape>(0.4f);
        btVector3 inertia(0, 0, 0);
        ball->calculateLocalInertia(1.0f, inertia);
        body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, ball.get(), inertia));
        // The pose is set before the body joins the world, so its first bounds are taken there:
        // left of the row, and 0.2 off the row's line at z = 1.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-6, 2, 1.2f)));
        body->setLinearVelocity(btVector3(3, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
    }
    ~Yard() {
        // Members die in reverse order, so body and objects would be gone before the world, whose
        // destructor still goes through the objects left in it. Taking them out first avoids that.
        world.removeRigidBody(body.get());
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    void add(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        auto entry = std::make_unique<PhysicsEntry>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setUserPointer(entry.get());
        // Still objects are masked from each other, so each pair in the broadphase has the rolling
        // body on one side.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // The object holds bare pointers to shape and entry; moving the owners into the vectors
        // leaves those addresses as they are.
        shapes.push_back(std::move(shape));
        entries.push_back(std::move(entry));
        objects.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btSphereShape> ball;
    std::unique_ptr<btRigidBody> body;
};

// The broadphase of each world holds the same bounds, pairs in the same order, and the body
// is where it is in the other world.
::testing::AssertionResult sameState(Yard<StillBoundsWorld>& kept, Yard<btDiscreteDynamicsWorld>& plain) {
    for (size_t i = 0; i < kept.objects.size(); ++i) {
        const btBroadphaseProxy* a = kept.objects[i]->getBroadphaseHandle();
        const btBroadphaseProxy* b = plain.objects[i]->getBroadphaseHandle();
        if (!sameBits(a->m_aabbMin, b->m_aabbMin) || !sameBits(a->m_aabbMax, b->m_aabbMax))
            return ::testing::AssertionFailure() << "bounds of object " << i;
    }
    // Order is compared as well as content, since Bullet works through contacts in pair order and
    // another order can change the solver's result.
    btBroadphasePairArray& pairsA = kept.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btBroadphasePairArray& pairsB = plain.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    if (pairsA.size() != pairsB.size()) return ::testing::AssertionFailure() << "pair count";
    // Proxies have different addresses in the two worlds, so each is turned into its object's
    // index before comparing.
    auto indexOf = [](const auto& yard, const btBroadphaseProxy* proxy) {
        for (size_t i = 0; i < yard.objects.size(); ++i) {
            if (yard.objects[i]->getBroadphaseHandle() == proxy) return static_cast<int>(i);
        }
        return -1;  // the body
    };
    for (int i = 0; i < pairsA.size(); ++i) {
        if (indexOf(kept, pairsA[i].m_pProxy0) != indexOf(plain, pairsB[i].m_pProxy0) ||
            indexOf(kept, pairsA[i].m_pProxy1) != indexOf(plain, pairsB[i].m_pProxy1))
            return ::testing::AssertionFailure() << "pair " << i;
    }
    const btTransform& poseA = kept.body->getWorldTransform();
    const btTransform& poseB = plain.body->getWorldTransform();
    if (!sameBits(poseA.getOrigin(), poseB.getOrigin()) ||
        !sameBits(kept.body->getLinearVelocity(), plain.body->getLinearVelocity()))
        return ::testing::AssertionFailure() << "body";
    return ::testing::AssertionSuccess();
}

// Crates pushed about by game code, one shifted in place without a new pose, one given a new
// shape: the broadphase and the ball see exactly what Bullet's own bounds give them.
TEST(StillBoundsWorldTest, TheBroadphaseSeesWhatBulletsOwnBoundsGive) {
    Yard<StillBoundsWorld> kept;
    Yard<btDiscreteDynamicsWorld> plain;
    auto both = [&](auto change) {
        change(kept);
        change(plain);
    };
    int mostPairs = 0;
    for (int step = 0; step < 240; ++step) {
        if (step % 20 == 5) {
            both([step](auto& yard) {
                btTransform moved = yard.objects[3]->getWorldTransform();
                // Steps 5, 45, 85 shift by +0.3 and steps 25, 65, 105 by -0.3, so the crate swings
                // between two places and never drifts off.
                moved.setOrigin(moved.getOrigin() + btVector3(0, 0, step % 40 == 5 ? 0.3f : -0.3f));
                yard.objects[3]->setWorldTransform(moved);
            });
        }
        if (step == 60) {
            both([](auto& yard) {
                // Writing through the reference bypasses setWorldTransform, so Bullet's update
                // revision does not rise, yet the bounds must still follow.
                yard.objects[5]->getWorldTransform().getOrigin() += btVector3(0, 0, -0.25f);
            });
        }
        if (step == 90) {
            both([](auto& yard) {
                // The yard keeps the old ball shape too; only the bounds change here, not the
                // pose.
                yard.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.8f, 0.3f, 0.8f)));
                yard.objects[2]->setCollisionShape(yard.shapes.back().get());
            });
        }
        // With zero substeps allowed, Bullet takes exactly one step of the given length and
        // carries no time over.
        kept.world.stepSimulation(0.02f, 0, 0.02f);
        plain.world.stepSimulation(0.02f, 0, 0.02f);
        ASSERT_TRUE(sameState(kept, plain)) << "step " << step;
        mostPairs = std::max(mostPairs, kept.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
    }
    // The floor gives one pair at most, so two prove that a crate or ball was reached as well.
    EXPECT_GE(mostPairs, 2) << "the ball met a crate on the floor";
}

}  // namespace
}  // namespace mf::testing
