// Dims a panel behind a modal view and blocks it: Disable shows the cover object at once and fades
// the panel's group alpha from MaxCanvasAlpha down to MinCanvasAlpha over FadeTime; Enable hides the
// cover at once and fades back up. The fades are waits on the shared promise timer, so they advance
// with the pump. A call does not stop a fade that is still running: both run, the later one is
// applied after the earlier one on each advance, so the later one decides the alpha. A fade ends by
// itself once its group is gone. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/widgets/FadeCanvasParams.h"

namespace corvalin {

class CanvasGroupDisabler : public engine::Component {
public:
    CanvasGroupDisabler() = default;
    CanvasGroupDisabler(engine::CanvasGroup* canvasGroup, engine::GameObject* deactivatorOverlap,
                        FadeCanvasParams fadeParams = {})
        : _canvasGroup(canvasGroup), _deactivatorOverlap(deactivatorOverlap), _fadeParams(fadeParams) {}
    CanvasGroupDisabler(const CanvasGroupDisabler& other) = default;

    void Disable();
    void Enable();
    // Applies from the next Disable or Enable.
    void SetFadeParams(float fadeTime, float minCanvasAlpha, float maxCanvasAlpha);
    const FadeCanvasParams& fadeParams() const { return _fadeParams; }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_canvasGroup);
        map.Remap(_deactivatorOverlap);
    }

private:
    void ShowOverlap(bool shown);
    void Fade(float from, float to);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _deactivatorOverlap;
    FadeCanvasParams _fadeParams;
};

}  // namespace corvalin
