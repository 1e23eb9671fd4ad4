/*
 * Chains fade, wait, fade and hide as promise steps, with both fades going through FadeTo.
 */
#include "ui/widgets/SimpleConditionPopup.h"

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

engine::Promise<> SimpleConditionPopup::ShowWhile(std::function<bool()> condition) {
    gameObject()->SetActive(true);
    // The later steps run after this call returns, so they test this reference before use. If the
    // popup is gone, the fade-out becomes a resolved promise and the chain still completes.
    engine::Ref<SimpleConditionPopup> self(this);
    return FadeTo(1)
        .Then([condition = std::move(condition)] { return AsyncManager::WaitWhile(condition); })
        .Then([self] { return self ? self->FadeTo(0) : engine::Promise<>::Resolved(); })
        .Then([self] {
            if (self) self->gameObject()->SetActive(false);
        });
}

// Hides at once without a fade and does not itself cancel a ShowWhile chain.
void SimpleConditionPopup::Hide() { gameObject()->SetActive(false); }

engine::Promise<> SimpleConditionPopup::FadeTo(float alpha) {
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    // The lambdas hold the group reference, not this, and tolerate a missing group.
    auto getter = [group] { return group ? group->alpha() : 0.0f; };
    auto setter = [group](float value) {
        if (group) group->SetAlpha(value);
    };
    return _animateWithSlerp ? AsyncManager::TweenCubic(getter, setter, alpha, _fadeTime)
                             : AsyncManager::Tween(getter, setter, alpha, _fadeTime);
}

}  // namespace corvalin
