// A popup held up while a condition holds: ShowWhile shows it, fades its group in over _fadeTime,
// waits until the condition answers false (tested at once, then once per frame), fades out and
// hides it; the promise resolves then. A condition that is already false still gets both fades.
// Scene component, main thread only.
#pragma once

#include <functional>

#include "engine/async/Promise.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace corvalin {

class SimpleConditionPopup : public engine::Component {
public:
    SimpleConditionPopup() = default;
    explicit SimpleConditionPopup(engine::CanvasGroup* canvasGroup, float fadeTime = 1, bool animateWithSlerp = false)
        : _canvasGroup(canvasGroup), _fadeTime(fadeTime), _animateWithSlerp(animateWithSlerp) {}
    SimpleConditionPopup(const SimpleConditionPopup& other) = default;

    engine::Promise<> ShowWhile(std::function<bool()> condition);
    void Hide();

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_canvasGroup); }

private:
    engine::Promise<> FadeTo(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeTime = 1;
    bool _animateWithSlerp = false;
};

}  // namespace corvalin
