// What the window pays each frame before any GL: reading a level in play into its draw data.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/PrefStore.h"
#include "view/FrameExtractor.h"

namespace mf {
namespace {

// The world is stepped only before the timed loop, so simulation cost stays out of the figure and
// each iteration reads the same scene.
void BM_ExtractLevelInPlay(benchmark::State& state) {
    TestWorld world;
    world.prefs().setInt("levelNumber", static_cast<int32_t>(state.range(0)));
    world.open("GamePlay");
    world.frame();
    // After SkipWithError the timed loop runs zero times, so no early return is needed.
    if (!world.click("lvlStart")) state.SkipWithError("no start button");
    world.frame();
    FrameExtractor extractor(std::filesystem::path(MF_CONTENT_DIR) / "models");
    const UiCanvas canvas = UiCanvas::forWindow(1280, 720, 1.0f);
    float seconds = 0.0f;
    size_t meshes = 0;
    for (auto _ : state) {
        // The addition happens before the call, so the first extract gets 1/60 s rather than 0,
        // and the sixtieth about 1 s.
        DrawFrame frame = extractor.extract(world.engine().scene()->roots(), canvas, seconds += 1.0f / 60.0f);
        meshes = frame.meshes.size();
        benchmark::DoNotOptimize(frame);
    }
    // This is the last iteration's count, not a sum over iterations.
    state.counters["meshes"] = static_cast<double>(meshes);
}
BENCHMARK(BM_ExtractLevelInPlay)->Arg(3)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
