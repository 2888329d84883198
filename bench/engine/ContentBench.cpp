// Reading the game's content: what a level's meshes cost when they check their models. Every
// level names the same few models dozens of times; the kept parse is what each level pays now,
// the fresh one what it paid when each mesh parsed its model again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ModelFile.h"

namespace mf {
namespace {

std::vector<std::string> shippedModels(const std::filesystem::path& content) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(content / "models")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
}

// Every shipped model once per round: /0 parsed afresh, /1 read as a mesh reads it.
void BM_ShippedModels(benchmark::State& state) {
    const std::filesystem::path content(MF_CONTENT_DIR);
    const std::vector<std::string> names = shippedModels(content);
    const bool kept = state.range(0) == 1;
    size_t parts = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            parts += kept ? readModel(content, name)->parts.size()
                          : loadModel(content / "models" / (name + ".json")).parts.size();
        }
    }
    benchmark::DoNotOptimize(parts);
    state.counters["models"] = static_cast<double>(names.size());
}
BENCHMARK(BM_ShippedModels)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
