/*
 * Pairs an immediate cover switch with an alpha fade, Disable and Enable running the same fade
 * between the two limits in opposite directions.
 */
#include "ui/widgets/CanvasGroupDisabler.h"

#include <algorithm>

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"

namespace corvalin {

void CanvasGroupDisabler::Disable() {
    ShowOverlap(true);
    Fade(_fadeParams.MaxCanvasAlpha, _fadeParams.MinCanvasAlpha);
}

void CanvasGroupDisabler::Enable() {
    ShowOverlap(false);
    Fade(_fadeParams.MinCanvasAlpha, _fadeParams.MaxCanvasAlpha);
}

void CanvasGroupDisabler::SetFadeParams(float fadeTime, float minCanvasAlpha, float maxCanvasAlpha) {
    _fadeParams = FadeCanvasParams{fadeTime, minCanvasAlpha, maxCanvasAlpha};
}

void CanvasGroupDisabler::ShowOverlap(bool shown) {
    if (_deactivatorOverlap) _deactivatorOverlap->SetActive(shown);
}

void CanvasGroupDisabler::Fade(float from, float to) {
    // A fade without duration lands on its end at the first advance.
    const float fadeTime = _fadeParams.FadeTime;
    // The wait captures its own copies and not this component, so a later SetFadeParams leaves a
    // running fade unchanged.
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([group, from, to, fadeTime](const engine::TimeData& time) {
        const float t = fadeTime > 0 ? time.elapsedTime / fadeTime : 1.0f;
        if (!group) return true;
        // Fading from 1 to 0.2 with a quarter of the time gone gives 1 + (0.2 - 1) * 0.25 = 0.8;
        // the clamp keeps a late advance from overshooting the end.
        group->SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        return t >= 1;
    }));
}

}  // namespace corvalin
