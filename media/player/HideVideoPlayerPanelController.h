// Shows and hides the player's control panel: the toggle button, or a click that hit nothing,
// hides a shown panel and shows a hidden one; looking down by LOOK_DOWN_PITCH degrees or more shows
// it. While the panel is hidden the reticle's fader (when the scene gives one) fades the reticle by
// the viewing angle. The shown flag follows the panel: a toggle acts only while they agree, and the
// look-down rule sets the flag with the panel, so the toggle keeps working after a look down.
// Registered with the input presenter while enabled. Scene component, main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "ui/input/AngledCanvasGroupFader.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputObservers.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class HideVideoPlayerPanelController : public InjectedBehaviour, public IOutsideClickObserver {
public:
    static constexpr float LOOK_DOWN_PITCH = 45.0f;

    HideVideoPlayerPanelController() = default;
    // `fader` may be null.
    HideVideoPlayerPanelController(VRButton* toggleButton, engine::GameObject* panel, AngledCanvasGroupFader* fader)
        : _toggleButton(toggleButton), _panel(panel), _fader(fader) {}
    HideVideoPlayerPanelController(const HideVideoPlayerPanelController& other)
        : InjectedBehaviour(other), _toggleButton(other._toggleButton), _panel(other._panel), _fader(other._fader) {}

    void Show();
    void Hide();
    void Toggle();
    // A click that hit no target.
    void Click() override { Toggle(); }

    bool shown() const { return _shown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool PanelShown() const;

    Inject<AppInput> _appInput{this};
    engine::Ref<VRButton> _toggleButton;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<AngledCanvasGroupFader> _fader;
    bool _hasFader = false;
    bool _shown = false;
    bool _registered = false;
};

}  // namespace corvalin
