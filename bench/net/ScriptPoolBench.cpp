// A fetcher script's run on a pooled interpreter against the same run on an interpreter made for
// it and thrown away (what the pool saves): 100 runs of a small streams-like script, no
// downloads. "ratio" is the pooled time over the fresh-heap time (below 1: the pool pays off).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "net/scripts/DynamicScriptEngine.h"
#include "net/scripts/JSEnginePool.h"

namespace {

constexpr int RUNS = 100;
const char* SCRIPT =
    "function execute(p) { var items = []; for (var i = 0; i < 4; i++) items.push({url: 'http://h/' + p.videoId + "
    "'/' + i, width: 640 * (i + 1), height: 360 * (i + 1), quality: (360 * (i + 1)) + 'p'}); "
    "return {videoItems: items}; }";

corvalin::DynamicScriptEngine& Engine() {
    static corvalin::DynamicScriptEngine engine(std::make_shared<corvalin::DynamicScriptEngine::Handlers>());
    return engine;
}

void Pooled() {
    corvalin::ScriptCommand script(std::string(SCRIPT), std::string("execute"));
    for (int i = 0; i < RUNS; ++i) benchmark::DoNotOptimize(Engine().Exec(script, {{"videoId", "abc"}}));
}

void Fresh() {
    corvalin::ScriptCommand script(std::string(SCRIPT), std::string("execute"));
    for (int i = 0; i < RUNS; ++i) {
        engine::ScriptHeap heap;  // made for this run and thrown away after it
        auto params = corvalin::DynamicScriptEngine::GetParamsFromDictionary(heap, {{"videoId", "abc"}});
        benchmark::DoNotOptimize(Engine().Exec(heap, script, params));
    }
}

void BM_ScriptRun_PooledRatioToFreshHeap(benchmark::State& state) {
    corvalin::JSEnginePool::ClearForTests();
    corvalin::JSEnginePool::WarmUp();
    double pooledSeconds = 0, freshSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Pooled();
        auto middle = std::chrono::steady_clock::now();
        Fresh();
        auto end = std::chrono::steady_clock::now();
        pooledSeconds += std::chrono::duration<double>(middle - start).count();
        freshSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["pooled_ms"] = benchmark::Counter(pooledSeconds * 1000 / static_cast<double>(state.iterations()));
    state.counters["fresh_ms"] = benchmark::Counter(freshSeconds * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(freshSeconds > 0 ? pooledSeconds / freshSeconds : 0);
}
BENCHMARK(BM_ScriptRun_PooledRatioToFreshHeap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
