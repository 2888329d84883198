#include <benchmark/benchmark.h>

#include "TestWorld.h"
#include "character/ThirdPersonCharacter.h"
#include "game/character/CrocodileFixture.h"

namespace mf {
namespace {

// One call of the crocodile's Move on flat ground: two casts, the animator parameters
// and the model's state request.
void BM_CrocodileMove(benchmark::State& state) {
    TestWorld world;
    world.openJson(testing::crocodileScene(""));
    world.advance(0.3);
    auto& crocodile = world.component<ThirdPersonCharacter>("Croc");
    bool crouch = false;
    for (auto _ : state) {
        crocodile.Move({0.3f, 0.0f, 0.9f}, crouch, false);
        crouch = !crouch;
    }
}
BENCHMARK(BM_CrocodileMove);

}  // namespace
}  // namespace mf
