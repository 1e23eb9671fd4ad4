/*
 * Swaps the centre controls for the volume controls while the user adjusts the media volume.
 * OnEnable binds the volume button to OpenControls, which binds the other widgets and starts a
 * wait checked over time; CloseControls unbinds them and makes that wait stale. The wait and
 * OnDrag share _elapsed and _lastDrag to put off closing, and _opening tells a wait whether it
 * still belongs to the current opening.
 */
#include "media/player/VolumeButtonsComponent.h"

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "media/android/VolumeManager.h"

namespace corvalin {

VolumeButtonsComponent::VolumeButtonsComponent(const SceneValues& values)
    : _volumeButton(values.volumeButton),
      _volumeBar(values.volumeBar),
      _upButton(values.upButton),
      _downButton(values.downButton),
      _volumeControls(values.volumeControls),
      _centerControls(values.centerControls) {}

// The copy takes the widget references but starts closed, with the opening number and times at
// their defaults.
VolumeButtonsComponent::VolumeButtonsComponent(const VolumeButtonsComponent& other)
    : Component(other),
      _volumeButton(other._volumeButton),
      _volumeBar(other._volumeBar),
      _upButton(other._upButton),
      _downButton(other._downButton),
      _volumeControls(other._volumeControls),
      _centerControls(other._centerControls) {}

void VolumeButtonsComponent::OnEnable() {
    if (!_volumeButton) return;
    engine::Ref<VolumeButtonsComponent> self(this);
    _volumeButton->OnButtonClick.AddListener([self] {
        if (self) self->OpenControls();
    });
}

void VolumeButtonsComponent::OnDisable() {
    if (_volumeButton) _volumeButton->OnButtonClick.RemoveAllListeners();
}

void VolumeButtonsComponent::OpenControls() {
    if (_centerControls) _centerControls->SetActive(false);
    if (_volumeControls) _volumeControls->SetActive(true);
    engine::Ref<VolumeButtonsComponent> self(this);
    if (_upButton) {
        // OpenControls can run again while the controls are open; without this removal one click
        // would then move the volume by two steps.
        _upButton->OnButtonClick.RemoveAllListeners();
        _upButton->OnButtonClick.AddListener([self] {
            if (self) self->Step(VOLUME_STEP);
        });
    }
    if (_downButton) {
        _downButton->OnButtonClick.RemoveAllListeners();
        _downButton->OnButtonClick.AddListener([self] {
            if (self) self->Step(-VOLUME_STEP);
        });
    }
    if (_volumeBar) {
        _volumeBar->OnScrollEvent.RemoveAllListeners();
        _volumeBar->OnScrollEvent.AddListener([self](float value) {
            if (self) self->OnDrag(value);
        });
        _volumeBar->SetValue(VolumeManager::GetVolume());
    }
    _open = true;
    const std::uint64_t opening = ++_opening;
    // Both times restart with the new wait; a drag time left from an earlier opening would shift
    // the moment of closing.
    _elapsed = 0.0f;
    _lastDrag = 0.0f;
    AsyncManager::WaitUntil([self, opening](const engine::TimeData& time) {
        // True here only ends a stale wait; the continuation compares the number again and then
        // closes nothing.
        if (!self || self->_opening != opening) return true;
        self->_elapsed = time.elapsedTime;
        // With the last drag at 5 s, the controls close at the first check from 13 s on; with no
        // drag, from 8 s on.
        return time.elapsedTime - self->_lastDrag >= TIME_BEFORE_HIDE;
    }).Then([self, opening] {
        if (self && self->_opening == opening && self->_open) self->CloseControls();
    });
}

void VolumeButtonsComponent::CloseControls() {
    _open = false;
    // A new number makes the running wait stale, so it cannot close controls that are opened again
    // meanwhile.
    ++_opening;
    if (_centerControls) _centerControls->SetActive(true);
    if (_volumeControls) _volumeControls->SetActive(false);
    if (_upButton) _upButton->OnButtonClick.RemoveAllListeners();
    if (_downButton) _downButton->OnButtonClick.RemoveAllListeners();
    if (_volumeBar) _volumeBar->OnScrollEvent.RemoveAllListeners();
}

void VolumeButtonsComponent::Step(float delta) {
    if (!_volumeBar) return;
    // From 0.5, one step up asks the bar for 0.7. The phone gets the value read back from the bar,
    // so both stay in agreement if the bar adjusts it.
    _volumeBar->SetValue(_volumeBar->Value() + delta);
    VolumeManager::SetVolume(_volumeBar->Value());
}

void VolumeButtonsComponent::OnDrag(float value) {
    VolumeManager::SetVolume(value);
    // The scroll event carries no time, so the time stored by the wait's latest check stands in
    // for now.
    _lastDrag = _elapsed;
}

void VolumeButtonsComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_volumeButton);
    map.Remap(_volumeBar);
    map.Remap(_upButton);
    map.Remap(_downButton);
    map.Remap(_volumeControls);
    map.Remap(_centerControls);
}

}  // namespace corvalin
