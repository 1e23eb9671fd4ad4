// The dwell click: resting the gaze on an auto-clickable target for 2.0 s, or a tap on the screen,
// becomes a click. A click origin and a hit observer of the input presenter. Its view calls Update
// once per frame. Main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "ui/input/AppInput.h"
#include "ui/input/IAutoclickView.h"

namespace corvalin {

class Autoclick : public Injected, public IClickOrigin, public IHitObserver {
public:
    static constexpr float SELECTION_DURATION = 2.0f;
    static constexpr float SHOW_DURATION = 1.0f;

    // Registers itself with the injected AppInput as a click origin and a hit observer.
    explicit Autoclick(IAutoclickView* view);
    ~Autoclick() override;
    Autoclick(const Autoclick&) = delete;
    Autoclick& operator=(const Autoclick&) = delete;

    // The user's switch; takes effect at the next change of target.
    void ToggleAutoclick(bool autoclickEnabled) { _autoclickEnabled = autoclickEnabled; }
    bool autoclickEnabled() const { return _autoclickEnabled; }

    // Advances the dwell by the engine's smoothed frame time.
    void Update();

    float Selection() const { return _selection; }
    void SetSelection(float value);
    float Visibility() const { return _visibility; }
    void SetVisibility(float value);

    bool CheckTriggerHold() override { return _clickTrigger; }
    bool CheckTriggerDown() override { return _clickTrigger; }
    // Consumes a pending click: down and up are reported in the same input pass.
    bool CheckTriggerUp() override;

    void ObserveChangeTarget(IAutoClickTarget* newTarget) override;
    void ObserveSimpleHit(const engine::Vector3&) override {}
    void ObservePointHit(const engine::Vector3&, IPointClickTarget*) override {}
    void ObserveInactiveHit(const engine::Vector3&, float) override {}
    void ObserveNoHit() override {}

private:
    Inject<AppInput> _appInput{this};
    float _selection = 0;
    float _visibility = 0;
    bool _clickTrigger = false;
    bool _hasSelection = false;
    IAutoclickView* _view;
    bool _autoclickEnabled = true;
};

}  // namespace corvalin
