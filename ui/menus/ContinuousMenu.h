// The frame-driven carousel: while enabled, each frame moves the current position toward the target
// by ParameterChangeSpeed x the frame's delta time and rebinds the views that come into or leave
// reach (see CarouselRing). The owner sets Adapter and Animator before the first enable and
// TargetParameter whenever it likes. Enabling takes the views and binds the elements around the
// current position; disabling unbinds them, last first, and hands them back to the spare stack.
// Both positions survive a disable. Scene component, main thread only.
#pragma once

#include <cmath>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "ui/menus/CarouselRing.h"

namespace corvalin {

template <typename TView>
class ContinuousMenu : public engine::Component {
public:
    struct SceneValues {
        int leftBound = -2;
        int rightBound = 2;
        TView* viewTemplate = nullptr;
        engine::GameObject* holder = nullptr;
    };

    ContinuousMenu() = default;
    explicit ContinuousMenu(const SceneValues& values) {
        _ring.leftBound = values.leftBound;
        _ring.rightBound = values.rightBound;
        _ring.viewTemplate = values.viewTemplate;
        _ring.holder = values.holder;
    }
    // A copy shares the scene data, not the views, the adapter or the animator.
    ContinuousMenu(const ContinuousMenu& other) : engine::Component(other) {
        _ring.leftBound = other._ring.leftBound;
        _ring.rightBound = other._ring.rightBound;
        _ring.viewTemplate = other._ring.viewTemplate;
        _ring.holder = other._ring.holder;
    }

    void SetAdapter(IMenuAdapter<TView>* adapter) { _ring.adapter = adapter; }
    void SetAnimator(IMenuAnimator<TView>* animator) { _ring.animator = animator; }
    int LeftBound() const { return _ring.leftBound; }
    int RightBound() const { return _ring.rightBound; }

    float TargetParameter() const { return _targetParameter; }
    void SetTargetParameter(float target) { _targetParameter = _ring.Clamp(target); }
    float CurrentParameter() const { return _ring.currentParameter; }
    int Capacity() const { return _ring.Capacity(); }
    std::vector<TView*> Instances() const { return _ring.Instances(); }

    TView* AcquireFromPool() { return _ring.AcquireFromPool(); }
    void ReturnToPool(TView* view) { _ring.ReturnToPool(view); }
    void ShowItems() { _ring.ShowItems(engine::Time::deltaTime(), _targetParameter); }
    void UpdateProperties() { _ring.UpdateProperties(engine::Time::deltaTime(), _targetParameter); }
    void UpdateBinds(float oldParameter) { _ring.UpdateBinds(oldParameter); }

    void OnEnable() override { ShowItems(); }
    void OnDisable() override { _ring.Clear(); }
    void Update() override {
        const float old = _ring.currentParameter;
        if (std::abs(static_cast<double>(old) - static_cast<double>(_targetParameter)) < 0.001) return;
        UpdateProperties();
        UpdateBinds(old);
    }
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_ring.viewTemplate);
        map.Remap(_ring.holder);
    }

private:
    CarouselRing<TView> _ring;
    float _targetParameter = 0.0f;
};

}  // namespace corvalin
