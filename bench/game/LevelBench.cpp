#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "TestWorld.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/LevelGround.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/LevelManager.h"
#include "platform/PrefStore.h"

namespace mf {
namespace {

constexpr int kLastLevel = 25;

// The largest level, being played by the built-in player: started, and a few seconds in,
// so prey run and the crocodile hunts.
struct LevelInPlay {
    TestWorld world;
    std::ostringstream report;
    std::unique_ptr<Autoplay> player;

    LevelInPlay() {
        world.prefs().setInt("levelNumber", kLastLevel);
        world.prefs().setInt("CurrentPlayer", 0);
        world.open("GamePlay");
        player = std::make_unique<Autoplay>(world.engine(), AutoplayPlan{kLastLevel, kLastLevel}, report);
        for (int frame = 0; frame < 60 * 5; ++frame) this->frame();
    }
    void frame() {
        player->beforeFrame();
        world.frame();
    }
    bool playing() const { return !player->finished() && LevelManager::instance.exists(); }
    PhysicsWorld& physics() { return engineContext(LevelManager::instance.get()).physicsWorld(); }
    SceneObject crocodile() { return LevelManager::instance.get().player; }
};

// One physics step of the whole level: its body, terrain, scenery and trigger volumes.
void BM_Level25PhysicsStep(benchmark::State& state) {
    LevelInPlay level;
    PhysicsWorld& physics = level.physics();
    for (auto _ : state) benchmark::DoNotOptimize(physics.step(0.02f));
}
BENCHMARK(BM_Level25PhysicsStep);

// The crocodile's ground ray, as it casts it every step.
void BM_Level25GroundRay(benchmark::State& state) {
    LevelInPlay level;
    PhysicsWorld& physics = level.physics();
    SceneObject croc = level.crocodile();
    Vec3 from = croc.position() + Vec3{0.0f, 0.1f, 0.0f};
    for (auto _ : state) benchmark::DoNotOptimize(physics.raycast(from, {0.0f, -1.0f, 0.0f}, 0.2f, croc));
}
BENCHMARK(BM_Level25GroundRay);

// The bot's map of where the crocodile can walk: a ball dropped on every square metre.
void BM_Level25GroundSurvey(benchmark::State& state) {
    LevelInPlay level;
    PhysicsWorld& physics = level.physics();
    SceneObject croc = level.crocodile();
    MapSquare square = groundSquare(LevelManager::instance.get().levels.at(kLastLevel - 1), 1.0f, 60.0f);
    int64_t drops = 0;
    for (auto _ : state) {
        int open = 0;
        for (float x = square.centre.x - square.halfSize; x < square.centre.x + square.halfSize; x += 1.0f) {
            for (float z = square.centre.z - square.halfSize; z < square.centre.z + square.halfSize;
                 z += 1.0f) {
                open += landsOnGround(physics, x, z, croc) ? 1 : 0;
                ++drops;
            }
        }
        benchmark::DoNotOptimize(open);
    }
    state.counters["drops"] = benchmark::Counter(static_cast<double>(drops), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level25GroundSurvey)->Unit(benchmark::kMillisecond);

// One headless frame of the level with the bot playing: its look at the screen, the
// fixed steps, updates and timed calls. A won level is started again off the clock.
void BM_Level25Frame(benchmark::State& state) {
    auto level = std::make_unique<LevelInPlay>();
    for (auto _ : state) {
        if (!level->playing()) {
            state.PauseTiming();
            level = std::make_unique<LevelInPlay>();
            state.ResumeTiming();
        }
        level->frame();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level25Frame);

// One headless frame of level 1 with nobody at the controls, as `--headless --level 1` runs
// it: the crocodile stands while the prey roam. The level opens again before its countdown
// runs out, off the clock.
void BM_Level1StandingFrame(benchmark::State& state) {
    constexpr int kFramesPerOpening = 60 * 90;
    auto open = [] {
        auto world = std::make_unique<TestWorld>();
        world->prefs().setInt("levelNumber", 1);
        world->prefs().setInt("CurrentPlayer", 0);
        world->open("GamePlay");
        return world;
    };
    auto world = open();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerOpening) {
            state.PauseTiming();
            world.reset();
            world = open();
            frames = 0;
            state.ResumeTiming();
        }
        world->frame();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1StandingFrame);

// Opening the gameplay scene on a level, as every attempt does: the scene built and begun, the
// level switched on, until the first frame.
void BM_OpenGamePlay(benchmark::State& state) {
    for (auto _ : state) {
        TestWorld world;
        world.prefs().setInt("levelNumber", static_cast<int32_t>(state.range(0)));
        world.prefs().setInt("CurrentPlayer", 0);
        world.open("GamePlay");
        world.frame();
        benchmark::DoNotOptimize(LevelManager::instance.exists());
    }
}
BENCHMARK(BM_OpenGamePlay)->Arg(1)->Arg(kLastLevel)->Unit(benchmark::kMillisecond);

// The main thread's share of going from the menu into a level: only the frame that switches
// to the gameplay scene, built in the background beforehand, is timed.
void BM_SwitchFromMenu(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        TestWorld world;
        world.prefs().setInt("CurrentPlayer", 0);
        world.open("MainMenu");
        world.frame();
        world.call("MenuManager", "selectLevel", static_cast<int32_t>(state.range(0)));
        double seconds = 0.0;
        while (world.scene() != "GamePlay") {
            const Clock::time_point start = Clock::now();
            world.frame();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_SwitchFromMenu)->Arg(1)->Arg(kLastLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf
