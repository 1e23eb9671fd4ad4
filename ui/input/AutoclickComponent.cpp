/*
 * Draws the state of the dwell click and supplies the gaze's ray source. Update advances the
 * Autoclick presenter, which calls back into SelectionChanged and VisibilityChanged to redraw the
 * ring and the dot, and then moves the reticle with the camera. The presenter holds a plain
 * pointer to this view.
 */
#include "ui/input/AutoclickComponent.h"

#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"
#include "engine/math/Mathf.h"

namespace corvalin {

AutoclickComponent::AutoclickComponent(const SceneValues& values)
    : _autoclickTransform(values.autoclickTransform),
      _pointer(values.pointer),
      _circleImage(values.circleImage),
      _circleTransform(values.circleTransform),
      _activeColor(values.activeColor),
      _inactiveColor(values.inactiveColor),
      _animationCurve(values.animationCurve) {}

// A copy shares no presenter with its original: it makes its own on first use.
AutoclickComponent::AutoclickComponent(const AutoclickComponent& other)
    : InjectedBehaviour(other),
      IAutoclickView(other),
      _autoclickTransform(other._autoclickTransform),
      _pointer(other._pointer),
      _circleImage(other._circleImage),
      _circleTransform(other._circleTransform),
      _activeColor(other._activeColor),
      _inactiveColor(other._inactiveColor),
      _animationCurve(other._animationCurve) {}

void AutoclickComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_autoclickTransform);
    map.Remap(_pointer);
    map.Remap(_circleImage);
    map.Remap(_circleTransform);
}

// Switches the whole game object that carries this component, not just the images.
void AutoclickComponent::SetVisible(bool visible) { gameObject()->SetActive(visible); }

// The first call has a side effect: constructing Autoclick registers it with the input presenter
// as a click origin and hit observer.
Autoclick* AutoclickComponent::Presenter() {
    if (!_presenter) _presenter = std::make_shared<Autoclick>(this);
    return _presenter.get();
}

// Autoclick passes half the dwell seconds, so 1 s fills half the ring and 2 s all of it. The clamp
// absorbs the last frame's overshoot, such as 2.01 s giving 1.005.
void AutoclickComponent::SelectionChanged(float selection) {
    if (_circleImage) _circleImage->SetFillAmount(engine::Mathf::Clamp01(selection));
}

// The visibility can pass 0 or 1 by up to a frame's step, since Autoclick tests the limit before
// adding the time. One curve value drives both the dot's colour and the ring's scale.
void AutoclickComponent::VisibilityChanged(float visibility) {
    float a = _animationCurve.Evaluate(visibility);
    if (_pointer) _pointer->SetColor(engine::Color::Lerp(_inactiveColor, _activeColor, a));
    if (_circleTransform) _circleTransform->SetLocalScale(engine::Vector3(a, a, a));
}

void AutoclickComponent::Update() {
    if (!_ready) return;
    Presenter()->Update();
    // Without a camera the reticle keeps its last pose.
    if (_autoclickTransform && CameraUtils::CameraTransform()) {
        _autoclickTransform->SetPosition(CameraUtils::InFrontOfCamera(AUTOCLICK_DISTANCE));
        // The input ray takes its direction from this transform's forward, so the rotation must
        // match the camera's.
        _autoclickTransform->SetRotation(CameraUtils::CameraTransform()->rotation());
    }
}

}  // namespace corvalin
