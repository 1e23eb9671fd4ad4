// The grid cell meshes of the 360 view: GenearteGridSubMeshes for the 8 x 4 grid of a tiled slide
// and the 1 x 1 sphere of a preview, each beside a bare loop that fills the same vertex, UV and index
// arrays (no meshes, no normals or bounds), the yardstick; the "ratio" counter is the mesh build's
// time over the bare loop's, both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gallery/vimbla/GeometryTools.h"

namespace {

using corvalin::GeometryTools;
using Clock = std::chrono::steady_clock;

void Sphere(bool& shouldI, int& angle) {
    shouldI = true;
    angle = 360;
}
void Spherify(bool& shouldI) { shouldI = true; }

// The same positions, UVs and triangles as the mesh build, into plain arrays.
void BareLoop(int columns, int rows) {
    const int px = GeometryTools::VerticesPerSide(columns);
    const int py = GeometryTools::VerticesPerSide(rows);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            std::vector<engine::Vector3> vertices(static_cast<std::size_t>(px * py));
            std::vector<engine::Vector2> uvs(vertices.size());
            std::vector<int> triangles;
            triangles.reserve(static_cast<std::size_t>((px - 1) * (py - 1) * 6));
            for (int k = 0; k < py; ++k) {
                for (int l = 0; l < px; ++l) {
                    const int n = k * px + l;
                    const float u = static_cast<float>(l) / static_cast<float>(px - 1);
                    const float v = static_cast<float>(k) / static_cast<float>(py - 1);
                    const float theta = 3.1415927f * (v + static_cast<float>(i)) / static_cast<float>(rows);
                    const float phi = 6.2831855f * (u + static_cast<float>(j)) / static_cast<float>(columns);
                    vertices[static_cast<std::size_t>(n)] = {std::cos(phi) * std::sin(theta), -std::cos(theta),
                                                             std::sin(phi) * std::sin(theta)};
                    uvs[static_cast<std::size_t>(n)] = {u, v};
                    if (k < py - 1 && l < px - 1) triangles.insert(triangles.end(), {n, n + px, n + 1, n + 1, n + px, n + px + 1});
                }
            }
            benchmark::DoNotOptimize(vertices.data());
            benchmark::DoNotOptimize(uvs.data());
            benchmark::DoNotOptimize(triangles.data());
        }
    }
}

void BM_GridSubMeshes(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    double meshSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto meshes = GeometryTools::GenearteGridSubMeshes(columns, rows, Sphere, Spherify, 1.0f, 0.00390625f);
        benchmark::DoNotOptimize(meshes.data());
        const auto middle = Clock::now();
        BareLoop(columns, rows);
        const auto end = Clock::now();
        meshSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.PauseTiming();
        meshes.clear();
        engine::Runtime::Reset();  // releases the meshes kept by the asset registry
        state.ResumeTiming();
    }
    state.counters["ratio"] = bareSeconds > 0 ? meshSeconds / bareSeconds : 0;
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_GridSubMeshes)->Args({8, 4})->Args({1, 1});
