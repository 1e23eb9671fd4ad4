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

// The same read through a label component, as system code makes it every frame.
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void BM_TextLabelCachedRead(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    auto* object = engine::GameObject::Create<engine::RectTransform>("label");
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta({8, 6});
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontSize(0.3f);
    label->SetOverflowMode(engine::ui::TextOverflowMode::Page);
    label->SetText(Label().text);
    label->ForceLayoutUpdate();
    for (auto _ : state) benchmark::DoNotOptimize(label->preferredHeight());
    engine::Runtime::Reset();
}
BENCHMARK(BM_TextLabelCachedRead);

}  // namespace
