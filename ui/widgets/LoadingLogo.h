// The start-up logo: HideLogo starts its fade, which follows the easing curve over normalised time
// for TimeToShow seconds; in the first frame at which that time has added up the logo's group
// object is deactivated. Scene component, main thread only.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace corvalin {

class LoadingLogo : public engine::Component {
public:
    LoadingLogo() = default;
    LoadingLogo(engine::AnimationCurve easing, engine::CanvasGroup* canvasGroup = nullptr, float timeToShow = 1.5f)
        : _timeToShow(timeToShow), _easing(std::move(easing)), _canvasGroup(canvasGroup) {}
    LoadingLogo(const LoadingLogo& other)
        : engine::Component(other), _timeToShow(other._timeToShow), _easing(other._easing),
          _canvasGroup(other._canvasGroup) {}

    void HideLogo() { _started = true; }
    float TimeToShow() const { return _timeToShow; }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_canvasGroup); }

private:
    float _timeToShow = 1.5f;
    engine::AnimationCurve _easing;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _canvasGroupGo;
    float _timer = 0;
    bool _started = false;
};

}  // namespace corvalin
