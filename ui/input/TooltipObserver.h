// Times a tooltip for the target the pointer is on: shown DELAY seconds after the pointer reaches a
// new target, hidden SHOW_DURATION seconds after that, or at once when the pointer leaves every
// target. Its owner forwards the pointer's targets, calls Update once per frame with the frame time
// and shows the text on OnShowTooltip. Main thread only.
#pragma once

#include "engine/kernel/Event.h"
#include "ui/input/ITooltipObserver.h"

namespace corvalin {

class TooltipObserver : public ITooltipObserver {
public:
    static constexpr float SHOW_DURATION = 1.0f;
    static constexpr float DELAY = 0.2f;

    void ObserveChangeTarget(ITooltipTarget* newTarget) override;
    void ObserveNoHit() override;
    // Starts the delay and the showing time again for the current target.
    void Reset();
    void HideTooltip();
    void Update(float dt);

    bool IsTooltipVisible() const { return _isTooltipVisible; }

    engine::Event<ITooltipTarget*> OnShowTooltip;
    engine::Event<> OnHideTooltip;

private:
    void ShowTooltip();

    bool _isTooltipVisible = false;
    ITooltipTarget* _currentTarget = nullptr;
    float _selection = 0.0f;
    float _delay = 0.0f;
    bool _needShow = false;
};

}  // namespace corvalin
