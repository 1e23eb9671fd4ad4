/*
 * Keeps two flags, _active and _hover, and picks the sprite from them. Gaze calls record _hover
 * even while the button is inactive, so a later Activate can choose the look without a new gaze
 * event. Between OnEnable and OnDisable a listener on the button's own click event runs Unfocus.
 */
#include "ui/widgets/VRButtonSwitchActivate.h"

namespace corvalin {

VRButtonSwitchActivate::VRButtonSwitchActivate(const SceneValues& values)
    : _image(values.image),
      _normalSprite(values.normalSprite),
      _hoverSprite(values.hoverSprite),
      _inactiveSprite(values.inactiveSprite) {}

// The copy is not listening yet: it subscribes when it is enabled.
VRButtonSwitchActivate::VRButtonSwitchActivate(const VRButtonSwitchActivate& other)
    : VRButton(other),
      _image(other._image),
      _normalSprite(other._normalSprite),
      _hoverSprite(other._hoverSprite),
      _inactiveSprite(other._inactiveSprite),
      _active(other._active),
      _hover(other._hover) {}

void VRButtonSwitchActivate::SetActive(bool active) {
    if (active) {
        Activate();
    } else {
        Deactivate();
    }
}

void VRButtonSwitchActivate::Activate() {
    _active = true;
    Put(_hover ? _hoverSprite : _normalSprite);
}

void VRButtonSwitchActivate::Deactivate() {
    _active = false;
    Put(_inactiveSprite);
}

void VRButtonSwitchActivate::OnEnable() {
    Put(_normalSprite);
    // Keeps a repeated enable from adding a second listener, whose token would overwrite the one
    // RemoveListener needs.
    if (!_listening) {
        _unfocusListener = OnButtonClick.AddListener([this] { Unfocus(); });
        _listening = true;
    }
    VRButton::OnEnable();
}

void VRButtonSwitchActivate::OnDisable() {
    if (_listening) {
        OnButtonClick.RemoveListener(_unfocusListener);
        _listening = false;
    }
    VRButton::OnDisable();
}

void VRButtonSwitchActivate::Focus() {
    _hover = true;
    if (_active) Put(_hoverSprite);
}

// After a click _hover stays false until the gaze enters again, so an Activate in between gives
// the normal sprite.
void VRButtonSwitchActivate::Unfocus() {
    _hover = false;
    if (_active) Put(_normalSprite);
}

void VRButtonSwitchActivate::Put(const std::shared_ptr<engine::Sprite>& sprite) {
    if (_image) _image->SetSprite(sprite);
}

}  // namespace corvalin
