#include <benchmark/benchmark.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace mf {
namespace {

// A level-sized scene: a 256 x 256 height grid, the crocodile's body with its trigger
// volume, and 50 trigger volumes (prey, water, checkpoints) around its path. With more
// copies, each copy's block of volumes stands further out on the grid (four to a row,
// 50 units apart, the first at the centre), with 20 solid rocks and huts of its own when
// `scenery` is asked for.
std::string levelScene(int copies = 1, bool scenery = false) {
    std::string objects = R"(
      { "id": "Ground", "components": [ { "type": "Terrain", "size": [256, 8, 256], "resolution": 256,
                                          "seed": 4, "hills": 12, "lakes": 3, "flatAreas": ["Croc"] } ] },
      { "id": "Croc", "tag": "Player", "position": [0, 0.05, 0],
        "components": [ { "type": "Body", "mass": 1, "freezeRotation": true },
                        { "type": "Capsule", "height": 1.0, "radius": 0.45, "center": [0, 0.5, 0] } ],
        "children": [ { "id": "Mouth", "position": [0, 0.5, 0.8],
          "components": [ { "type": "Collider", "shape": "sphere", "radius": 0.6, "trigger": true } ] } ] })";
    auto object = [&](const std::string& id, const char* tag, float x, float y, float z,
                      const std::string& shape) {
        objects += R"(, { "id": ")" + id + R"(", "tag": ")" + tag + R"(", "position": [)" +
                   std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
                   R"(], "components": [ )" + shape + " ] }";
    };
    for (int copy = 0; copy < copies; ++copy) {
        float offsetX = static_cast<float>(copy % 4) * 50.0f;
        const int row = copy / 4;
        float offsetZ = static_cast<float>(row) * 50.0f;
        std::string suffix = copy == 0 ? "" : "_" + std::to_string(copy);
        for (int n = 0; n < 50; ++n) {
            // Ten to a row, five rows, three units apart.
            float x = static_cast<float>((n % 10) * 3 - 15) + offsetX;
            const int rank = n / 10;
            float z = static_cast<float>(rank * 3 - 6) + offsetZ;
            object("Volume" + std::to_string(n) + suffix, "Zebra", x, 0.5f, z,
                   R"({ "type": "Collider", "shape": "box", "size": [1.2, 1.5, 2.0], "trigger": true })");
        }
        for (int n = 0; scenery && n < 20; ++n) {
            // A ring round the block, clear of the crocodile's lane.
            float x = static_cast<float>((n % 10) * 4 - 18) + offsetX;
            float z = (n < 10 ? -14.0f : 14.0f) + offsetZ;
            object("Rock" + std::to_string(n) + suffix, "Untagged", x, 0.5f, z,
                   n % 2 == 0 ? R"({ "type": "Collider", "shape": "box", "size": [2, 2, 2] })"
                              : R"({ "type": "Collider", "shape": "sphere", "radius": 1.0 })");
        }
    }
    return R"({ "scene": "PhysicsBench", "objects": [)" + objects + "] }";
}

// Walks the crocodile back and forth through the volumes so pairs start and stop.
void walkAndStep(benchmark::State& state, const std::string& scene) {
    TestWorld world;
    world.openJson(scene);
    auto& body = world.component<RigidBody>("Croc");
    PhysicsWorld& physics = engineContext(body).physicsWorld();
    size_t events = 0;
    int tick = 0;
    for (auto _ : state) {
        float lane = (tick++ / 150) % 2 == 0 ? 3.0f : -3.0f;
        body.setVelocity({lane, body.velocity().y, 0.5f * lane});
        events += physics.step(0.02f).size();
    }
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep(benchmark::State& state) {
    walkAndStep(state, levelScene());
}
BENCHMARK(BM_PhysicsStep);

// How a step's cost grows with the level's content: 1, 4 and 16 times the scenery and prey.
void BM_PhysicsStepScaled(benchmark::State& state) {
    walkAndStep(state, levelScene(static_cast<int>(state.range(0)), true));
    state.counters["objects"] = static_cast<double>(state.range(0) * 70 + 3);
}
BENCHMARK(BM_PhysicsStepScaled)->Arg(1)->Arg(4)->Arg(16);

// The crocodile's ground ray in the same scene, with nothing moved between casts.
void BM_GroundRay(benchmark::State& state) {
    TestWorld world;
    world.openJson(levelScene());
    auto& body = world.component<RigidBody>("Croc");
    PhysicsWorld& physics = engineContext(body).physicsWorld();
    SceneObject croc = world.object("Croc");
    physics.step(0.02f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.raycast(croc.position() + Vec3{0, 0.1f, 0}, {0, -1, 0}, 0.2f, croc));
    }
}
BENCHMARK(BM_GroundRay);

// The same ray with one volume moved before each cast, in 1 and 16 copies of the scene: only
// what moved is brought in line, so the cost stays flat as the scene grows.
void BM_GroundRayAfterAMove(benchmark::State& state) {
    TestWorld world;
    world.openJson(levelScene(static_cast<int>(state.range(0)), true));
    auto& body = world.component<RigidBody>("Croc");
    PhysicsWorld& physics = engineContext(body).physicsWorld();
    SceneObject croc = world.object("Croc");
    SceneObject volume = world.object("Volume7");
    const Vec3 home = volume.position();
    physics.step(0.02f);
    int tick = 0;
    for (auto _ : state) {
        volume.setPosition(home + Vec3{0, 0, (tick++ % 2 == 0) ? 0.5f : 0.0f});
        benchmark::DoNotOptimize(physics.raycast(croc.position() + Vec3{0, 0.1f, 0}, {0, -1, 0}, 0.2f, croc));
    }
    state.counters["objects"] = static_cast<double>(state.range(0) * 70 + 3);
}
BENCHMARK(BM_GroundRayAfterAMove)->Arg(1)->Arg(16);

}  // namespace
}  // namespace mf
