/*
 * Times Runtime::Tick over a scene that is built once, before the timed loop. Runtime is reset on
 * both sides, so no objects carry over between runs.
 */
#include <benchmark/benchmark.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Transform.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

// One frame of a scene of 2,000 objects (a tree of 40 panels of 49 items) of which 500 carry a
// component that updates.
void BM_TickScene(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    int made = 0;
    int updating = 0;
    while (made < 2000) {
        engine::GameObject* panel = engine::GameObject::Create("panel");
        ++made;
        for (int i = 0; i < 49 && made < 2000; ++i, ++made) {
            engine::GameObject* item = engine::GameObject::Create("item", panel->transform());
            // In the first panel made runs from 1 to 49, so the items at 3, 6 and on to 48 get a
            // Spinner, 16 in all. The 500th comes at made = 1530, so the last nine panels have
            // none.
            if (updating < 500 && made % 3 == 0) {
                item->AddComponent<Spinner>();
                ++updating;
            }
        }
    }
    // An untimed frame first, to keep work done only on a new scene's first frame out of the
    // figures.
    engine::Runtime::Tick(1.0f / 60.0f);
    for (auto _ : state) {
        engine::Runtime::Tick(1.0f / 60.0f);
    }
    state.counters["behaviours"] = static_cast<double>(engine::Runtime::behaviourCount());
    engine::Runtime::Reset();
}
BENCHMARK(BM_TickScene);

}  // namespace
