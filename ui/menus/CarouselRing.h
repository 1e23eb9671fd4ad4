// The ring of views behind both carousels: element i is shown by the view in slot i mod Capacity,
// so the slot an element leaves on one side is the slot the next element enters on the other. It
// holds the current position, the views in use and the spare views; the owner holds the target and
// says when to move. Views are copies of the template made under the holder on demand and never
// destroyed: Clear hands them back to the spare stack as they are (not deactivated, not moved).
//
// Bindings stay right while one update crosses at most one whole index (speed x frame time below
// 1). Main thread only; the adapter and animator must outlive the ring's use of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "ui/menus/IMenuAdapter.h"
#include "ui/menus/IMenuAnimator.h"

namespace corvalin {

template <typename TView>
class CarouselRing {
public:
    int leftBound = -2;
    int rightBound = 2;
    engine::Ref<TView> viewTemplate;
    engine::Ref<engine::GameObject> holder;
    IMenuAdapter<TView>* adapter = nullptr;
    IMenuAnimator<TView>* animator = nullptr;
    float currentParameter = 0.0f;

    int Count() const { return adapter ? adapter->Count() : 0; }
    int Capacity() const { return std::max(0, std::min(rightBound - leftBound + 1, Count())); }
    // The views in use in slot order; a view destroyed by someone else reads as null.
    std::vector<TView*> Instances() const {
        std::vector<TView*> views;
        for (const engine::Ref<TView>& view : _instances) views.push_back(view.get());
        return views;
    }

    // The target clamped to the elements: below 0 gives 0, otherwise above the last gives the last.
    float Clamp(float target) const {
        if (target < 0.0f) return 0.0f;
        const float last = static_cast<float>(Count() - 1);
        return target > last ? std::max(0.0f, last) : target;
    }

    TView* AcquireFromPool() {
        if (!_viewPool.empty()) {
            engine::Ref<TView> view = _viewPool.back();
            _viewPool.pop_back();
            if (view) return view.get();
        }
        engine::GameObject* copy =
            engine::GameObject::Instantiate(viewTemplate->gameObject(), holder ? holder->transform() : nullptr);
        return copy->GetComponent<TView>();
    }
    void ReturnToPool(TView* view) { _viewPool.emplace_back(view); }

    // Takes Capacity views, places them for the current position and binds the elements in reach of
    // it (so a carousel shown again away from 0 shows the elements around its position).
    void ShowItems(float deltaTime, float target) {
        const int capacity = Capacity();
        for (int i = 0; i < capacity; ++i) _instances.emplace_back(AcquireFromPool());
        UpdateProperties(deltaTime, target);
        const int base = static_cast<int>(currentParameter);
        for (int index = base + leftBound; index <= base + rightBound; ++index) BindAt(index);
    }

    // Moves the position one step toward the target, never past it, and animates the views in reach.
    void UpdateProperties(float deltaTime, float target) {
        const float step = animator->ParameterChangeSpeed() * deltaTime;
        currentParameter = currentParameter < target ? std::min(currentParameter + step, target)
                                                     : std::max(currentParameter - step, target);
        if (_instances.empty()) return;
        const int base = static_cast<int>(currentParameter);
        for (int i = base + leftBound; i <= base + rightBound; ++i) {
            if (TView* view = InRange(i) ? Slot(i) : nullptr) animator->Animate(view, currentParameter - static_cast<float>(i));
        }
    }

    // One element leaves and one enters when the position crossed a whole index since `oldParameter`.
    void UpdateBinds(float oldParameter) {
        const int o = static_cast<int>(oldParameter);
        const int c = static_cast<int>(currentParameter);
        if (o == c) return;
        if (o < c) {
            UnbindAt(o + leftBound);
            BindAt(c + rightBound);
        } else {
            UnbindAt(o + rightBound);
            BindAt(c + leftBound);
        }
    }

    // From the last view to the first: unbind, back to the spare stack; the positions stay.
    void Clear() {
        for (std::size_t i = _instances.size(); i-- > 0;) {
            // A view destroyed with its holder (scene teardown) has nothing to unbind or give back.
            TView* view = _instances[i].get();
            if (!view) continue;
            adapter->Unbind(view);
            ReturnToPool(view);
        }
        _instances.clear();
    }

private:
    bool InRange(int index) const { return index >= 0 && index < Count() && !_instances.empty(); }
    // The slot count is the ring's size, which equals Capacity while the element count holds still.
    TView* Slot(int index) const { return _instances[static_cast<std::size_t>(index) % _instances.size()].get(); }
    void UnbindAt(int index) {
        if (TView* view = InRange(index) ? Slot(index) : nullptr) adapter->Unbind(view);
    }
    void BindAt(int index) {
        if (TView* view = InRange(index) ? Slot(index) : nullptr) adapter->Bind(view, index);
    }

    std::vector<engine::Ref<TView>> _viewPool;
    std::vector<engine::Ref<TView>> _instances;
};

}  // namespace corvalin
