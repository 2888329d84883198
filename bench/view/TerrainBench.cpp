// What a level's ground costs to build once on the CPU (the largest piece its first frames send
// to the GPU), and how many vertices each level of detail leaves to the driver.
#include <benchmark/benchmark.h>

#include <cmath>

#include "view/TerrainMesh.h"

namespace mf {
namespace {

void BM_TerrainChunks(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    HeightGrid grid{samples, samples, 100.0f, 100.0f, {}};
    for (int r = 0; r < samples; ++r) {
        for (int c = 0; c < samples; ++c)
            grid.heights.push_back(std::sin(static_cast<float>(c) * 0.21f) *
                                   std::cos(static_cast<float>(r) * 0.17f));
    }
    size_t vertices[3] = {};
    for (auto _ : state) {
        std::vector<TerrainChunk> chunks = buildTerrainChunks(grid, 16, 3);
        for (size_t level = 0; level < 3; ++level) {
            vertices[level] = 0;
            for (const TerrainChunk& chunk : chunks) vertices[level] += chunk.steps[level].vertices.size();
        }
        benchmark::DoNotOptimize(chunks);
    }
    state.counters["vertices_full"] = static_cast<double>(vertices[0]);
    state.counters["vertices_half"] = static_cast<double>(vertices[1]);
    state.counters["vertices_quarter"] = static_cast<double>(vertices[2]);
}
BENCHMARK(BM_TerrainChunks)->Arg(65)->Arg(97)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
