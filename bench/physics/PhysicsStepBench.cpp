#include <benchmark/benchmark.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace mf {
namespace {

// A level-sized scene: a 256 x 256 height grid, the crocodile's body with its trigger
// volume, and 50 trigger volumes (prey, water, checkpoints) around its path.
std::string levelScene() {
    std::string objects = R"(
      { "id": "Ground", "components": [ { "type": "Terrain", "size": [256, 8, 256], "resolution": 256,
                                          "seed": 4, "hills": 12, "lakes": 3, "flatAreas": ["Croc"] } ] },
      { "id": "Croc", "tag": "Player", "position": [0, 0.05, 0],
        "components": [ { "type": "Body", "mass": 1, "freezeRotation": true },
                        { "type": "Capsule", "height": 1.0, "radius": 0.45, "center": [0, 0.5, 0] } ],
        "children": [ { "id": "Mouth", "position": [0, 0.5, 0.8],
          "components": [ { "type": "Collider", "shape": "sphere", "radius": 0.6, "trigger": true } ] } ] })";
    for (int n = 0; n < 50; ++n) {
        // Ten to a row, five rows, three units apart.
        int column = n % 10;
        int row = n / 10;
        float x = static_cast<float>(column * 3 - 15);
        float z = static_cast<float>(row * 3 - 6);
        objects +=
            R"(, { "id": "Volume)" + std::to_string(n) + R"(", "tag": "Zebra", "position": [)" +
            std::to_string(x) + ", 0.5, " + std::to_string(z) +
            R"(], "components": [ { "type": "Collider", "shape": "box", "size": [1.2, 1.5, 2.0], "trigger": true } ] })";
    }
    return R"({ "scene": "PhysicsBench", "objects": [)" + objects + "] }";
}

void BM_PhysicsStep(benchmark::State& state) {
    TestWorld world;
    world.openJson(levelScene());
    auto& body = world.component<RigidBody>("Croc");
    PhysicsWorld& physics = engineContext(body).physicsWorld();
    size_t events = 0;
    int tick = 0;
    for (auto _ : state) {
        // Walk back and forth through the volumes so pairs start and stop.
        float lane = (tick++ / 150) % 2 == 0 ? 3.0f : -3.0f;
        body.setVelocity({lane, body.velocity().y, 0.5f * lane});
        events += physics.step(0.02f).size();
    }
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep);

// The crocodile's ground ray in the same scene: every cast first brings moved objects
// up to date, so this also prices that walk over the scene's 52 collision objects.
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

}  // namespace
}  // namespace mf
