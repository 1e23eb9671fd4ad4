// Blinks the caret marker: each frame its canvas group's alpha is the curve at the running time.
// Scene component, main thread only.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace corvalin {

class CaretComponent : public engine::Component {
public:
    CaretComponent() = default;
    CaretComponent(engine::AnimationCurve curve, engine::CanvasGroup* canvasGroup)
        : _animationCurve(std::move(curve)), _canvasGroup(canvasGroup) {}

    void Update() override {
        if (_canvasGroup) _canvasGroup->SetAlpha(_animationCurve.Evaluate(engine::Time::time()));
    }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_canvasGroup); }

private:
    engine::AnimationCurve _animationCurve;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace corvalin
