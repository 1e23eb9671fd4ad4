#include <benchmark/benchmark.h>

#include "engine/async/Promise.h"
#include "engine/async/PromiseTimer.h"
#include "engine/async/Routine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace {

// A pending promise gets three handlers and is resolved: attach plus dispatch, per handler.
void BM_SettlePromiseWithThreeHandlers(benchmark::State& state) {
    engine::MarkMainThread();
    int sum = 0;
    for (auto _ : state) {
        engine::Promise<int> p;
        p.Then([&sum](int v) { sum += v; });
        p.Then([&sum](int v) { sum += v; });
        p.Then([&sum](int v) { sum += v; });
        p.Resolve(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_SettlePromiseWithThreeHandlers);

// Builds a chain of 1,000 Then links on a pending promise, resolves it and drops it.
void BM_ThenChainOf1000(benchmark::State& state) {
    engine::MarkMainThread();
    int last = 0;
    for (auto _ : state) {
        engine::Promise<int> root;
        engine::Promise<int> tail = root;
        for (int i = 0; i < 1000; ++i) tail = tail.Then([](int v) { return v + 1; });
        tail.Then([&last](int v) { last = v; });
        root.Resolve(0);
    }
    benchmark::DoNotOptimize(last);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThenChainOf1000);

// One advance of a timer holding 1,000 waits that stay pending.
void BM_PromiseTimerUpdateWith1000Waits(benchmark::State& state) {
    engine::MarkMainThread();
    engine::PromiseTimer timer;
    for (int i = 0; i < 1000; ++i) timer.WaitFor(1.0e9f);
    for (auto _ : state) {
        timer.Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PromiseTimerUpdateWith1000Waits);

engine::Routine EveryFrame(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::NextFrame{};
    }
}

// One frame in which 10,000 routines each resume once.
void BM_TenThousandRoutinesResumeOnce(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    engine::Component* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    int steps = 0;
    for (int i = 0; i < 10000; ++i) host->StartRoutine(EveryFrame(&steps));
    engine::Runtime::Tick(1.0f / 60.0f);
    for (auto _ : state) {
        engine::Runtime::Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * 10000);
    engine::Runtime::Reset();
}
BENCHMARK(BM_TenThousandRoutinesResumeOnce);

}  // namespace
