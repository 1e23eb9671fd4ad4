/*
 * Runs two countdowns on the frame time passed to Update, one until showing and one until hiding.
 * A new target restarts both; losing the target cancels a pending show and hides a visible
 * tooltip.
 */
#include "ui/input/TooltipObserver.h"

namespace corvalin {

void TooltipObserver::ObserveChangeTarget(ITooltipTarget* newTarget) {
    _currentTarget = newTarget;
    Reset();
}

void TooltipObserver::Reset() {
    _selection = SHOW_DURATION + DELAY;
    _delay = DELAY;
    _needShow = true;
}

void TooltipObserver::ObserveNoHit() {
    _currentTarget = nullptr;
    HideTooltip();
}

void TooltipObserver::HideTooltip() {
    // Cleared before the visibility test, so leaving during the delay also cancels a tooltip that
    // has not appeared yet.
    _needShow = false;
    if (!_isTooltipVisible) return;
    _isTooltipVisible = false;
    OnHideTooltip();
}

void TooltipObserver::Update(float dt) {
    if (_isTooltipVisible && _currentTarget) {
        _selection -= dt;
        if (_selection <= 0.0f) HideTooltip();
    }
    if (_needShow) {
        _delay -= dt;
        if (_delay <= 0.0f) ShowTooltip();
    }
}

void TooltipObserver::ShowTooltip() {
    _needShow = false;
    _isTooltipVisible = true;
    OnShowTooltip(_currentTarget);
}

}  // namespace corvalin
