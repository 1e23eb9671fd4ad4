// Laying out a 2,000-character label: a fresh layout (what a text change costs) and a cached read
// (what every per-frame read of the label's metrics costs).
#include <benchmark/benchmark.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine::text;

TextLayoutSettings Label() {
    const std::string sentence = "Comments from friends, \u4F60\u597D, and the time since they wrote. ";
    TextLayoutSettings s;
    s.font = FontLibrary::Default();
    s.fontSize = 0.3f;
    s.rect = {-4, -3, 8, 6};
    s.overflow = TextOverflowMode::Page;
    while (s.text.size() < 2000) s.text += sentence;
    s.text.resize(2000);
    return s;
}

void BM_TextLayoutFirstTime(benchmark::State& state) {
    TextLayoutSettings s = Label();
    for (auto _ : state) {
        TextLayoutCache cache;
        benchmark::DoNotOptimize(cache.Get(s).pageCount);
    }
}
BENCHMARK(BM_TextLayoutFirstTime);

void BM_TextLayoutCached(benchmark::State& state) {
    TextLayoutSettings s = Label();
    TextLayoutCache cache;
    cache.Get(s);
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get(s).pageCount);
}
BENCHMARK(BM_TextLayoutCached);

}  // namespace
