#include <benchmark/benchmark.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "ui/input/AppInput.h"

namespace {

class Tile : public engine::Component, public corvalin::ISimpleClickTarget, public corvalin::IFocusTarget,
             public corvalin::IHoverTarget {
public:
    bool AutoClickable() override { return true; }
    void Click() override {}
    void FocusIn() override {}
    void FocusOut() override {}
    void HoverIn() override {}
    void HoverOut() override {}
};

// One whole input pass (ray cast, focus, hover, swipe, click, buttons, usage) in a scene of 200
// colliders, 20 of them stacked on the ray. A 90 Hz headset's frame budget is 11.1 ms.
void BM_InputPass(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* object = engine::GameObject::Create("tile");
        bool onRay = i < 20;
        object->transform()->SetPosition(engine::Vector3(onRay ? 0.0f : 3.0f + static_cast<float>(i % 10),
                                                         onRay ? 0.0f : static_cast<float>(i / 10), 10.0f + i));
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<Tile>();
    }
    corvalin::AppInput input;
    engine::Transform* ray = engine::GameObject::Create("ray")->transform();
    for (auto _ : state) input.Interact(*ray, false);
    state.counters["budget_fraction"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 11.1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_InputPass);

}  // namespace
