// Worker tasks end to end: 10,000 calls of a trivial function through ExecuteOnAnotherThread (the
// hop to the pool and back to the main thread through the pump's routines, frame by frame), against
// a bare thread-pool submit and wait of the same 10,000 functions. The combined benchmark reports
// the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/async/AsyncManager.h"
#include "engine/async/Task.h"
#include "engine/async/ThreadPool.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace {

constexpr int CALLS = 10000;

void FreshPump() {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    corvalin::AsyncManager::Create();
}

// Calls, then frames until every promise has settled on the main thread.
void HopThereAndBack() {
    int settled = 0;
    for (int i = 0; i < CALLS; ++i) {
        corvalin::AsyncManager::ExecuteOnAnotherThread([i] { return i + 1; }).Then([&settled](const int&) { ++settled; });
    }
    while (settled < CALLS) engine::Runtime::Tick(1.0f / 60.0f);
}

void BarePool() {
    std::vector<engine::Task<int>> tasks;
    tasks.reserve(CALLS);
    for (int i = 0; i < CALLS; ++i) tasks.push_back(engine::ThreadPool::Shared().Run([i] { return i + 1; }));
    for (auto& task : tasks) {
        while (!task.IsCompleted()) std::this_thread::yield();
        benchmark::DoNotOptimize(task.Result());
    }
}

void BM_ExecuteOnAnotherThread_10k(benchmark::State& state) {
    FreshPump();
    for (auto _ : state) HopThereAndBack();
    state.SetItemsProcessed(state.iterations() * CALLS);
    engine::Runtime::Reset();
}
BENCHMARK(BM_ExecuteOnAnotherThread_10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThreadPoolSubmitAndWait_10k(benchmark::State& state) {
    for (auto _ : state) BarePool();
    state.SetItemsProcessed(state.iterations() * CALLS);
}
BENCHMARK(BM_ThreadPoolSubmitAndWait_10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in each iteration; "ratio" is the hop's time over the bare pool's.
void BM_ExecuteOnAnotherThread_RatioToBarePool(benchmark::State& state) {
    FreshPump();
    double hopSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        HopThereAndBack();
        auto middle = std::chrono::steady_clock::now();
        BarePool();
        auto end = std::chrono::steady_clock::now();
        hopSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["hop_ms"] = benchmark::Counter(hopSeconds * 1000 / static_cast<double>(state.iterations()));
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(bareSeconds > 0 ? hopSeconds / bareSeconds : 0);
    engine::Runtime::Reset();
}
BENCHMARK(BM_ExecuteOnAnotherThread_RatioToBarePool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
