/*
 * Showing and closing mirror each other over the same list of disablers, skipping empty entries,
 * with one callback kept between the two calls.
 */
#include "ui/widgets/ModalView.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void ModalView::ShowModal(std::function<void()> afterCloseCallback) {
    // Showing without a callback stores an empty one, which drops the callback of an earlier show.
    _afterCloseCallback = std::move(afterCloseCallback);
    if (_viewHolder) _viewHolder->SetActive(true);
    for (const auto& disabler : _disablers) {
        if (!disabler) continue;
        disabler->SetFadeParams(_fadeCanvasParams.FadeTime, _fadeCanvasParams.MinCanvasAlpha,
                                _fadeCanvasParams.MaxCanvasAlpha);
        disabler->Disable();
    }
}

void ModalView::CloseModal() {
    for (const auto& disabler : _disablers) {
        if (!disabler) continue;
        disabler->SetFadeParams(_fadeCanvasParams.FadeTime, _fadeCanvasParams.MinCanvasAlpha,
                                _fadeCanvasParams.MaxCanvasAlpha);
        disabler->Enable();
    }
    // Must come before the callback: one that shows this modal again would otherwise have its
    // holder deactivated straight afterwards.
    if (_viewHolder) _viewHolder->SetActive(false);
    // A copy: the callback may show another modal, which replaces the kept one.
    if (std::function<void()> callback = _afterCloseCallback) callback();
}

}  // namespace corvalin
