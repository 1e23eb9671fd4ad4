/*
 * Runs the warning dialog as a cycle of show, fade in, wait, fade out and hide, with the object's
 * active flag marking the dialog as up. _isReady links the two halves: the fade-in sets it, and
 * Close polls for it before fading out. The continuations hold an engine reference and test it,
 * since the dialog may be destroyed between frames.
 */
#include "ui/widgets/WarningDialogController.h"

#include <algorithm>

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void WarningDialogController::ShowWarning(const std::string& message) {
    if (gameObject()->activeSelf()) return;
    if (_disablerGroup) _disablerGroup->ShowDisablers();
    gameObject()->SetActive(true);
    if (_warningText) _warningText->SetText(message);
    if (AppInput* input = _appInput.get()) input->RegisterObserver(this);
    // Cleared before the fade starts, so a Close during the fade-in waits for its end.
    _isReady = false;
    engine::Ref<WarningDialogController> self(this);
    IPromiseExtentions::LogCatch(FadeCanvas(Fade::In).Then([self] {
        if (self) self->_isReady = true;
    }));
}

void WarningDialogController::Close() {
    if (!gameObject()->activeSelf() || _setToClose) return;
    _setToClose = true;
    engine::Ref<WarningDialogController> self(this);
    // A destroyed dialog also ends the wait, which would otherwise never finish.
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([self] { return !self || self->_isReady; })
                                     .Then([self] {
                                         if (!self) return engine::Promise<>::Resolved();
                                         return self->FadeCanvas(Fade::Out);
                                     })
                                     .Then([self] {
                                         if (!self) return;
                                         self->_isReady = false;
                                         // Until this reset, further Close calls return early.
                                         self->_setToClose = false;
                                         if (AppInput* input = self->_appInput.get()) input->UnregisterObserver(self.get());
                                         self->gameObject()->SetActive(false);
                                         if (self->_disablerGroup) self->_disablerGroup->HideDisablers();
                                     }));
}

engine::Promise<> WarningDialogController::FadeCanvas(Fade fade) {
    engine::Ref<WarningDialogController> self(this);
    const float duration = _animShiftTime * 3;
    return AsyncManager::WaitUntil([self, fade, duration](const engine::TimeData& time) {
        if (!self) return true;
        // A duration of zero or less counts as finished on the first check, which avoids dividing
        // by zero.
        const float t = duration > 0 ? time.elapsedTime / duration : 1.0f;
        // Fading out walks the curve backwards: at 0.375 of 1.5 seconds t is 0.25 and the curve is
        // read at 0.75. The clamp absorbs the last frame's overshoot, so the fade ends exactly on
        // the curve's end value.
        const float at = std::clamp(fade == Fade::In ? t : 1 - t, 0.0f, 1.0f);
        if (self->_canvasGroup) self->_canvasGroup->SetAlpha(self->_easingCurve.Evaluate(at));
        return t >= 1;
    });
}

void WarningDialogController::OnDestroy() {
    // The input keeps plain pointers to its observers.
    if (AppInput* input = _appInput.get()) input->UnregisterObserver(this);
}

}  // namespace corvalin
