#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/KeptRays.h"
#include "engine/physics/TerrainGrid.h"

namespace mf::testing {
namespace {

// Every still object of the world below keeps its answers here, found through its user pointer.
KeptRays* keptBy(const btCollisionObject& object) {
    return static_cast<KeptRays*>(object.getUserPointer());
}

// A Bullet world of hilly ground, a cliff of boxes with one behind, a turned box, a ball and
// a capsule.
struct Stage {
    Stage() {
        TerrainRecipe recipe;
        recipe.size = {24, 4, 24};
        recipe.resolution = 25;
        recipe.seed = 3;
        recipe.hills = 6;
        grid = std::make_unique<TerrainGrid>(recipe);
        ground = std::make_unique<btHeightfieldTerrainShape>(grid->resolution(), grid->resolution(),
                                                             grid->samples().data(), grid->lowest(),
                                                             grid->highest(), 1, false);
        ground->setLocalScaling(btVector3(grid->spacingX(), 1.0f, grid->spacingZ()));
        add(*ground, btTransform(btQuaternion::getIdentity(),
                                 btVector3(0, 0.5f * (grid->lowest() + grid->highest()), 0)));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(4, 3, 0.5f)));
        add(*shapes.back(), btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 6)));
        add(*shapes.back(), btTransform(btQuaternion::getIdentity(), btVector3(8.5f, 2, 6)));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
        add(*shapes.back(), btTransform(btQuaternion(btVector3(0, 1, 0), 0.6f), btVector3(-5, 1.5f, -2)));
        shapes.push_back(std::make_unique<btSphereShape>(0.8f));
        add(*shapes.back(), btTransform(btQuaternion::getIdentity(), btVector3(3, 3.6f, -4)));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 0.3f)));
        add(*shapes.back(),
            btTransform(btQuaternion::getIdentity(), btVector3(0, 2.6f, 8)));  // behind the cliff
        shapes.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.2f));
        add(*shapes.back(), btTransform(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(-2, 1, 3)));
    }
    ~Stage() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    void add(btCollisionShape& shape, const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(pose);
        kept.push_back(std::make_unique<KeptRays>());
        object->setUserPointer(kept.back().get());
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    std::unique_ptr<TerrainGrid> grid;
    std::unique_ptr<btHeightfieldTerrainShape> ground;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<KeptRays>> kept;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

KeptRays::Cast rayFrom(const btVector3& from, const btVector3& to) {
    KeptRays::Cast cast;
    cast.from.setIdentity();
    cast.from.setOrigin(from);
    cast.to.setIdentity();
    cast.to.setOrigin(to);
    return cast;
}

template <class Result>
bool sameAnswer(const Result& a, const Result& b, const btCollisionObject* objectA,
                const btCollisionObject* objectB) {
    return objectA == objectB && bitsOf(a.m_closestHitFraction) == bitsOf(b.m_closestHitFraction) &&
           sameBits(a.m_hitNormalWorld, b.m_hitNormalWorld) && sameBits(a.m_hitPointWorld, b.m_hitPointWorld);
}

// Rays and balls from a camera's height down to the ground, into the cliff (a box behind it),
// along its face, past its edge, through the turned box, the ball and the capsule, and one
// that meets nothing: cast again and again while objects move, turn and change shape between
// rounds, each answer is Bullet's own to the bit, and what comes again is answered from what
// was kept.
TEST(KeptRaysTest, EveryCastMeetsWhatBulletsOwnTestMeets) {
    Stage stage;
    const btVector3 rays[][2] = {
        {{0, 3, -2}, {0, 2.5f, 9}},      {{0, 3, -2}, {0, -3, -2}},
        {{4.2f, 2, 2}, {4.2f, 2, 9}},    {{4.1f, 4, 5.4f}, {-4.5f, 4, 5.4f}},
        {{-6, 1.5f, -6}, {-4, 1.5f, 2}}, {{3, 5, -4}, {3, -2, -4.1f}},
        {{-2, 1, 0}, {-2, 1, 6}},        {{-30, 20, 0}, {-31, 21, 0}},
        {{9, 1, -9}, {-9, 1, 9}},        {{3, 5, -4}, {3, 5, -4}},
    };
    const btTransform moves[] = {
        btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 6)),  // where it was: as before
        btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 2, 6.2f)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.2f), btVector3(0.3f, 2, 6.2f)),
    };
    btBoxShape wider(btVector3(5, 3, 0.5f));
    btSphereShape ball(0.3f);
    int kept = 0;
    for (int round = 0; round < 9; ++round) {
        if (round >= 2 && round < 5) stage.objects[1]->setWorldTransform(moves[round - 2]);
        if (round == 5) stage.objects[1]->setCollisionShape(&wider);
        // Moved where Bullet is not told of it, still in the same casts' way.
        if (round == 6) stage.objects[4]->getWorldTransform().setOrigin(btVector3(3.2f, 3.7f, -4));
        // Out of the way: what lay behind it is met first now.
        if (round == 7)
            stage.objects[1]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 40)));
        stage.world.updateAabbs();
        for (const auto& ray : rays) {
            btCollisionWorld::ClosestRayResultCallback own(ray[0], ray[1]);
            stage.world.rayTest(ray[0], ray[1], own);
            btCollisionWorld::ClosestRayResultCallback cast(ray[0], ray[1]);
            castRay(stage.broadphase, ray[0], ray[1], cast, keptBy);
            ASSERT_TRUE(sameAnswer(own, cast, own.m_collisionObject, cast.m_collisionObject))
                << "round " << round << ", ray to " << ray[1].x() << " " << ray[1].y() << " " << ray[1].z();

            const KeptRays::Cast line = rayFrom(ray[0], ray[1]);
            btCollisionWorld::ClosestConvexResultCallback ownSweep(ray[0], ray[1]);
            stage.world.convexSweepTest(&ball, line.from, line.to, ownSweep);
            btCollisionWorld::ClosestConvexResultCallback sweep(ray[0], ray[1]);
            castBall(stage.broadphase, ball, line.from, line.to, sweep, 0.0f, keptBy);
            ASSERT_TRUE(
                sameAnswer(ownSweep, sweep, ownSweep.m_hitCollisionObject, sweep.m_hitCollisionObject))
                << "round " << round << ", ball to " << ray[1].x() << " " << ray[1].y() << " " << ray[1].z();

            if (own.hasHit() && keptBy(*own.m_collisionObject)->find(*own.m_collisionObject, line, 1.0f))
                ++kept;
        }
    }
    EXPECT_GT(kept, 20) << "rays that come again are answered from what was kept";
}

// Objects that keep nothing are tested by Bullet every time, with the same answers.
TEST(KeptRaysTest, ObjectsThatKeepNothingAreTestedAfresh) {
    Stage stage;
    const btVector3 from(0, 3, -2);
    const btVector3 to(0, 2.5f, 9);
    btCollisionWorld::ClosestRayResultCallback own(from, to);
    stage.world.rayTest(from, to, own);
    btCollisionWorld::ClosestRayResultCallback cast(from, to);
    castRay(stage.broadphase, from, to, cast, nullptr);
    EXPECT_TRUE(own.hasHit());
    EXPECT_TRUE(sameAnswer(own, cast, own.m_collisionObject, cast.m_collisionObject));
    EXPECT_FALSE(keptBy(*own.m_collisionObject)->find(*own.m_collisionObject, rayFrom(from, to), 1.0f));
}

}  // namespace
}  // namespace mf::testing
