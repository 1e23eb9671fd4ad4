/*
 * Measures posting one event to fifty handlers through the static EventPipe. The handlers are
 * registered by address before the timed loop and unregistered after it, while the vector that
 * owns them is still alive.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/events/EventPipe.h"
#include "engine/kernel/MainThread.h"

namespace {

struct Tick {
    int frame = 0;
};

class Counter : public corvalin::IEventHandler<Tick> {
public:
    void OnEvent(Tick message) override { sum += message.frame; }
    long sum = 0;
};

void BM_PostTo50Handlers(benchmark::State& state) {
    engine::MarkMainThread();
    // Sized once: growing the vector later would move the handlers and leave the registered
    // pointers dangling.
    std::vector<Counter> handlers(50);
    for (Counter& handler : handlers) corvalin::EventPipe::Register<Tick>(&handler);
    int frame = 0;
    for (auto _ : state) {
        corvalin::EventPipe::Post(Tick{++frame});
    }
    benchmark::DoNotOptimize(handlers[0].sum);
    for (Counter& handler : handlers) corvalin::EventPipe::Unregister<Tick>(&handler);
}
BENCHMARK(BM_PostTo50Handlers);

}  // namespace
