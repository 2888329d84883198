// The engine core's own costs: one frame of a small and of a large scene, and the
// scheduler's with many timed calls pending.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "engine/io/PrefFile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Schema.h"
#include "support/MemoryAnalytics.h"

namespace mf {
namespace {

// A behaviour with a per-frame step and an operation, so frames and calls do real work.
class Counter final : public Component {
public:
    static constexpr const char* kName = "Counter";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override {
        s.operation("tick", [this] { ++ticks; });
    }
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0.0f;
    int ticks = 0;
};

class BenchEngine {
public:
    BenchEngine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mf-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        prefs_ = std::make_unique<PrefFile>(folder_ / "prefs.json");
        EngineOptions options;
        options.contentDir = folder_;
        options.prefs = prefs_.get();
        options.analytics = &analytics_;
        engine_ = std::make_unique<Engine>(std::move(options),
                                           [](ComponentRegistry& registry) { registry.add<Counter>(); });
        runner_ = std::make_unique<FrameRunner>(*engine_, clock_);
    }
    ~BenchEngine() {
        runner_.reset();
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Engine& engine() { return *engine_; }
    // A scene of `count` objects in groups of ten under a parent, each with a text and a counter.
    void open(int count) {
        std::string objects;
        for (int group = 0; group * 10 < count; ++group) {
            std::string children;
            for (int i = 0; i < 10 && group * 10 + i < count; ++i) {
                if (!children.empty()) children += ",";
                children += R"({"id": "O)" + std::to_string(group * 10 + i) +
                            R"(", "components": [{"type": "Text", "text": "x"}, {"type": "Counter"}]})";
            }
            if (!objects.empty()) objects += ",";
            objects += R"({"id": "G)" + std::to_string(group) + R"(", "children": [)" + children + "]}";
        }
        engine_->openInline(R"({"scene": "Bench", "objects": [)" + objects + "]}");
    }
    void frame() { runner_->step(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<PrefFile> prefs_;
    MemoryAnalytics analytics_;
    std::unique_ptr<Engine> engine_;
    FixedFrames clock_{1.0 / 60.0};
    std::unique_ptr<FrameRunner> runner_;
};

void frameOfScene(benchmark::State& state) {
    BenchEngine bench;
    bench.open(static_cast<int>(state.range(0)));
    for (auto _ : state) bench.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(frameOfScene)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One call scheduled and one run per iteration while `range` calls wait far ahead.
void timedCallsWithManyPending(benchmark::State& state) {
    BenchEngine bench;
    bench.open(1);
    Component& owner = *bench.engine().find("O0")->components()[1];
    for (int64_t i = 0; i < state.range(0); ++i) {
        bench.engine().scheduler().invoke(owner, "tick", 3'600'000'000 + i);
    }
    int64_t now = 0;
    for (auto _ : state) {
        ++now;
        bench.engine().scheduler().invoke(owner, "tick", now);
        bench.engine().scheduler().runDueCalls(now);
    }
    benchmark::DoNotOptimize(static_cast<Counter&>(owner).ticks);
}
BENCHMARK(timedCallsWithManyPending)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace mf
