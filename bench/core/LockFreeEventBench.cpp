// The cost of LockFreeEvent's operations: raising with one and with eight handlers, taking a
// snapshot, a subscribe/unsubscribe pair, and raising on four threads at once.
#include <benchmark/benchmark.h>

#include "core/util/LockFreeEvent.h"

namespace {

void BM_LockFreeEventRaise(benchmark::State& state) {
    corvalin::LockFreeEvent<int> event;
    long sum = 0;
    // range(0) is the number given by Arg, 1 or 8. All handlers add to one sum: with eight of
    // them, raising 1 and then 2 leaves 24.
    for (int i = 0; i < state.range(0); ++i) event.Add([&sum](int value) { sum += value; });
    int value = 0;
    for (auto _ : state) event.Invoke(++value);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_LockFreeEventRaise)->Arg(1)->Arg(8);

void BM_LockFreeEventSnapshot(benchmark::State& state) {
    corvalin::LockFreeEvent<int> event;
    event.Add([](int) {});
    for (auto _ : state) benchmark::DoNotOptimize(event.Snapshot());
}
BENCHMARK(BM_LockFreeEventSnapshot);

void BM_LockFreeEventAddRemove(benchmark::State& state) {
    corvalin::LockFreeEvent<int> event;
    event.Add([](int) {});
    // Remove takes what Add returned, so each pass ends with just the handler added before the
    // loop.
    for (auto _ : state) event.Remove(event.Add([](int) {}));
}
BENCHMARK(BM_LockFreeEventAddRemove);

void BM_LockFreeEventRaiseOnFourThreads(benchmark::State& state) {
    // Static, because the library runs this function on each of the four threads and all must
    // raise the same event.
    static corvalin::LockFreeEvent<int> event;
    static std::atomic<long> sum{0};
    // The threads wait for each other on entering the loop, so thread 0's handler is in place
    // before the first raise.
    if (state.thread_index() == 0) event.Add([](int value) { sum.fetch_add(value, std::memory_order_relaxed); });
    for (auto _ : state) event.Invoke(1);
    if (state.thread_index() == 0) event.Clear();
}
BENCHMARK(BM_LockFreeEventRaiseOnFourThreads)->Threads(4)->UseRealTime();

}  // namespace
