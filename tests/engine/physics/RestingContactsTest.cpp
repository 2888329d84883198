#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CaseName.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/RestingContacts.h"
#include "engine/physics/TerrainGrid.h"

namespace mf::testing {
namespace {

TerrainRecipe hills() {
    TerrainRecipe recipe;
    recipe.size = {24, 4, 24};
    recipe.resolution = 25;
    recipe.seed = 9;
    recipe.hills = 6;
    recipe.roughness = 0.2f;
    recipe.flatSpots = {{-4, 0, -4}};
    recipe.flatRadius = 3;
    return recipe;
}

std::unique_ptr<btConvexShape> shapeNamed(const std::string& name) {
    if (name == "capsule") return std::make_unique<btCapsuleShape>(0.25f, 0.5f);
    if (name == "ball") return std::make_unique<btSphereShape>(0.3f);
    return std::make_unique<btBoxShape>(btVector3(0.3f, 0.2f, 0.4f));
}

// One Bullet world: hilly ground, a ramp of triangles on it, and one body of the named shape.
struct Rig {
    explicit Rig(const std::string& shapeName, bool remembering) {
        if (remembering) kept.serve(dispatcher);
        ground = std::make_unique<btHeightfieldTerrainShape>(grid.resolution(), grid.resolution(),
                                                             grid.samples().data(), grid.lowest(),
                                                             grid.highest(), 1, false);
        ground->setLocalScaling(btVector3(grid.spacingX(), 1.0f, grid.spacingZ()));
        addStill(*ground, btVector3(0, 0.5f * (grid.lowest() + grid.highest()), 0));
        ramp.addTriangle({3, 0, 2}, {8, 1.5f, 2}, {3, 0, 7});
        ramp.addTriangle({8, 1.5f, 2}, {8, 1.5f, 7}, {3, 0, 7});
        rampShape = std::make_unique<btBvhTriangleMeshShape>(&ramp, true);
        addStill(*rampShape, btVector3(0, 0, 0));

        shape = shapeNamed(shapeName);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(1.0f, inertia);
        body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, shape.get(), inertia));
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setAngularFactor(0.0f);  // as the game's bodies, which keep upright
        world.addRigidBody(body.get());
    }
    ~Rig() {
        world.removeRigidBody(body.get());
        for (auto& object : still) world.removeCollisionObject(object.get());
    }

    void addStill(btCollisionShape& stillShape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&stillShape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        still.push_back(std::move(object));
    }

    void dropAt(const btVector3& at) {
        body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), at));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }

    // A body whose shape was set again leaves Bullet's pairs and joins them afresh.
    void rejoin() {
        world.removeRigidBody(body.get());
        world.addRigidBody(body.get());
    }

    TerrainGrid grid{hills()};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    RestingContacts kept;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btHeightfieldTerrainShape> ground;
    btTriangleMesh ramp;
    std::unique_ptr<btBvhTriangleMeshShape> rampShape;
    std::vector<std::unique_ptr<btCollisionObject>> still;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btRigidBody> body;
};

bool samePose(const btRigidBody& a, const btRigidBody& b) {
    const btTransform& pa = a.getWorldTransform();
    const btTransform& pb = b.getWorldTransform();
    for (int row = 0; row < 3; ++row) {
        if (!sameBits(pa.getBasis().getRow(row), pb.getBasis().getRow(row))) return false;
    }
    return sameBits(pa.getOrigin(), pb.getOrigin()) &&
           sameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
           sameBits(a.getAngularVelocity(), b.getAngularVelocity());
}

struct Case {
    const char* shape;
    bool rejoins;  // every step, as a crocodile checking its crouch does
};

class RestingContactsTest : public ::testing::TestWithParam<Case> {};

// Dropped on flat ground, on hills, on the ramp and over its edge, a body settles, slides
// and rests exactly as it does with Bullet working out every contact itself.
TEST_P(RestingContactsTest, BodiesMoveToTheBitAsWithBulletsOwnContacts) {
    Rig remembering(GetParam().shape, true);
    Rig plain(GetParam().shape, false);
    const btVector3 drops[] = {{-4, 1, -4},     {6, 3, -7}, {5, 3, 4},
                               {7.8f, 3, 6.5f}, {-9, 4, 8}, {-4, 0.5f, -4}};
    for (const btVector3& at : drops) {
        remembering.dropAt(at);
        plain.dropAt(at);
        for (int step = 0; step < 150; ++step) {
            if (GetParam().rejoins) {
                remembering.rejoin();
                plain.rejoin();
            }
            remembering.world.stepSimulation(0.02f, 0, 0.02f);
            plain.world.stepSimulation(0.02f, 0, 0.02f);
            ASSERT_TRUE(samePose(*remembering.body, *plain.body))
                << "drop at " << at.x() << " " << at.z() << ", step " << step;
        }
    }
    // A pair kept from step to step is handed back only where it lost all its points.
    if (GetParam().rejoins) {
        EXPECT_GT(remembering.kept.handedBack(), 100u) << "resting bodies meet the ground as before";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestingContactsTest,
                         ::testing::Values(Case{"capsule", true}, Case{"ball", true}, Case{"box", true},
                                           Case{"capsule", false}),
                         [](const auto& info) {
                             return wordsName(std::string(info.param.shape) +
                                              (info.param.rejoins ? " rejoining" : " staying"));
                         });

// Ground that leaves the world takes what was kept against it along: the same body at rest
// at the same place meets the ground Bullet's way again, once, and then from memory.
TEST(RestingContactsForgetTest, GroundThatLeavesIsMetAfresh) {
    Rig rig("capsule", true);
    rig.dropAt({-4, 0.6f, -4});
    auto settle = [&rig](int steps) {
        for (int step = 0; step < steps; ++step) {
            rig.rejoin();
            rig.world.stepSimulation(0.02f, 0, 0.02f);
        }
    };
    settle(100);
    const size_t before = rig.kept.handedBack();
    settle(1);
    ASSERT_EQ(rig.kept.handedBack(), before + 1) << "at rest: the last step's contact is handed back";
    rig.kept.forget(rig.still.front().get());
    settle(1);
    EXPECT_EQ(rig.kept.handedBack(), before + 1);
    settle(1);
    EXPECT_EQ(rig.kept.handedBack(), before + 2);
}

}  // namespace
}  // namespace mf::testing
