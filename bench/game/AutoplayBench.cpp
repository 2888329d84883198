#include <benchmark/benchmark.h>

#include <sstream>

#include "TestWorld.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

// The whole game played headless by the built-in player; the figure that matters is how
// many game seconds one wall second simulates.
void autoplayWholeGame(benchmark::State& state) {
    double gameSeconds = 0.0;
    int64_t attempts = 0;
    for (auto _ : state) {
        TestWorld world;
        world.prefs().setInt("levelNumber", 1);
        world.prefs().setInt("CurrentPlayer", 0);
        world.open("GamePlay");
        std::ostringstream report;
        Autoplay player(world.engine(), AutoplayPlan{1, 25}, report);
        // Far more than 25 full level times: a run that cannot finish still ends.
        for (int64_t frame = 0; frame < int64_t{60} * 25 * 600 && !world.quitRequested(); ++frame) {
            player.beforeFrame();
            world.frame();
        }
        gameSeconds += world.engine().gameTime();
        attempts += player.attempts();
        if (!player.finished()) state.SkipWithError("the autoplay did not finish the game");
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["attempts"] = static_cast<double>(attempts);
}
BENCHMARK(autoplayWholeGame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace mf
