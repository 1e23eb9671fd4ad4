// The change-driven carousel: the position moves one step (ParameterChangeSpeed x the smoothed frame
// time) for each change of the observable target, not per frame; changes while the menu holder is
// hidden are ignored. Showing the holder takes the views and binds the elements around the current
// position; hiding it unbinds them and hands them back. Both positions survive. Bounds are fixed at
// -2 and 2. The subscriptions last as long as the presenter (they hold it weakly).
// Main thread only; the adapter and animator must outlive the presenter.
#pragma once

#include <memory>

#include "core/util/ObservedObject.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "ui/menus/ActiveStateEvents.h"
#include "ui/menus/CarouselRing.h"

namespace corvalin {

template <typename TView>
class ContinuousMenuRxPresenter : public std::enable_shared_from_this<ContinuousMenuRxPresenter<TView>> {
public:
    ContinuousMenuRxPresenter(engine::GameObject* contentHolder, TView* viewTemplate, IMenuAdapter<TView>* adapter,
                              IMenuAnimator<TView>* animator) {
        _ring.holder = contentHolder;
        _ring.viewTemplate = viewTemplate;
        _ring.adapter = adapter;
        _ring.animator = animator;
    }

    float TargetParameter() const { return _targetParameter.Value(); }
    // Stores the clamped value; an unchanged value reports no change.
    void SetTargetParameter(float target) { _targetParameter.SetValue(_ring.Clamp(target)); }
    float CurrentParameter() const { return _ring.currentParameter; }
    int Capacity() const { return _ring.Capacity(); }
    std::vector<TView*> Instances() const { return _ring.Instances(); }

    TView* AcquireFromPool() { return _ring.AcquireFromPool(); }
    void ReturnToPool(TView* view) { _ring.ReturnToPool(view); }
    void Clear() { _ring.Clear(); }
    void ShowItems() { _ring.ShowItems(engine::Time::smoothDeltaTime(), TargetParameter()); }
    void UpdateProperties() { _ring.UpdateProperties(engine::Time::smoothDeltaTime(), TargetParameter()); }
    void UpdateBinds(float oldParameter) { _ring.UpdateBinds(oldParameter); }

    // Follows the menu holder's visibility and the target's changes from now on.
    void StartOperating(engine::GameObject* menuHolder) {
        _menuHolder = menuHolder;
        ActiveStateEvents* events = menuHolder->GetComponent<ActiveStateEvents>();
        if (!events) events = menuHolder->AddComponent<ActiveStateEvents>();
        std::weak_ptr<ContinuousMenuRxPresenter> weak = this->shared_from_this();
        events->OnBecameInactive.Add([weak] {
            if (auto self = weak.lock()) self->Clear();
        });
        events->OnBecameActive.Add([weak] {
            if (auto self = weak.lock()) self->ShowItems();
        });
        UpdateProperties();
        UpdateBinds(_ring.currentParameter);
        _targetParameter.OnValueChanged.Add([weak](const float&) {
            auto self = weak.lock();
            if (!self || !self->_menuHolder || !self->_menuHolder->activeInHierarchy()) return;
            const float old = self->_ring.currentParameter;
            self->UpdateProperties();
            self->UpdateBinds(old);
        });
    }

private:
    ObservedObject<float> _targetParameter{0.0f};
    CarouselRing<TView> _ring;
    engine::Ref<engine::GameObject> _menuHolder;
};

}  // namespace corvalin
