/*
 * Keeps the control panel's visibility and the _shown flag in step across three inputs: the
 * button, a click that hit nothing, and the head's pitch, checked each frame. Enabling the
 * component shows the panel and connects the inputs; disabling disconnects them and leaves the
 * panel as it is.
 */
#include "media/player/HideVideoPlayerPanelController.h"

#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void HideVideoPlayerPanelController::Awake() {
    _hasFader = static_cast<bool>(_fader);
    if (_hasFader) _fader->TransformToTest = CameraUtils::CameraTransform();
}

void HideVideoPlayerPanelController::OnEnable() {
    InjectedBehaviour::OnEnable();
    Show();
    _shown = true;
    if (_toggleButton) {
        // The listener holds a Ref instead of a bare pointer, so a click after this object is gone
        // does nothing.
        engine::Ref<HideVideoPlayerPanelController> self(this);
        _toggleButton->OnButtonClick.AddListener([self] {
            if (self) self->Toggle();
        });
    }
    if (_appInput && !_registered) {
        _appInput->RegisterObserver(this);
        _registered = true;
    }
}

void HideVideoPlayerPanelController::OnDisable() {
    if (_toggleButton) _toggleButton->OnButtonClick.RemoveAllListeners();
    if (_appInput && _registered) _appInput->UnregisterObserver(this);
    _registered = false;
}

bool HideVideoPlayerPanelController::PanelShown() const { return _panel && _panel->activeSelf(); }

void HideVideoPlayerPanelController::Show() {
    if (!_panel || PanelShown()) return;
    _panel->SetActive(true);
    if (_hasFader && _fader) _fader->Deactivate();
}

void HideVideoPlayerPanelController::Hide() {
    if (!PanelShown()) return;
    _panel->SetActive(false);
    if (_hasFader && _fader) _fader->Activate();
}

// If other code hid the panel while _shown is still true, neither branch runs and the click has no
// effect.
void HideVideoPlayerPanelController::Toggle() {
    const bool panelShown = PanelShown();
    if (panelShown && _shown) {
        _shown = false;
        Hide();
    } else if (!panelShown && !_shown) {
        _shown = true;
        Show();
    }
}

void HideVideoPlayerPanelController::LateUpdate() {
    engine::Transform* camera = CameraUtils::CameraTransform();
    if (!camera) return;
    float pitch = camera->eulerAngles().x;
    // Maps 0 to 360 onto -180 to 180: 350 becomes -10, so looking slightly up does not pass the
    // look-down test, while 50 does.
    if (pitch > 180.0f) pitch -= 360.0f;
    if (pitch >= LOOK_DOWN_PITCH) {
        Show();
        _shown = true;
    }
}

void HideVideoPlayerPanelController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_toggleButton);
    map.Remap(_panel);
    map.Remap(_fader);
}

}  // namespace corvalin
