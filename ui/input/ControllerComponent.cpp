/*
 * Puts the controller and its pointer dot into the scene. Presenter() makes the Controller on
 * first use, and that presenter calls back into SetPointerPosition or SetPointerOutside with the
 * frame's hit. Update leaves the transform alone until StartInteraction has set the ready flag,
 * then lets the arm model pose it from the head and the presenter's state origin.
 */
#include "ui/input/ControllerComponent.h"

#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

ControllerComponent::ControllerComponent(const SceneValues& values)
    : _transform(values.transform),
      _pointerTransform(values.pointerTransform),
      _pointerMesh(values.pointerMesh),
      _activeColor(values.activeColor),
      _inactiveColor(values.inactiveColor) {}

// A copy makes its own presenter on first use.
ControllerComponent::ControllerComponent(const ControllerComponent& other)
    : engine::Component(other),
      IControllerView(other),
      _transform(other._transform),
      _pointerTransform(other._pointerTransform),
      _pointerMesh(other._pointerMesh),
      _activeColor(other._activeColor),
      _inactiveColor(other._inactiveColor) {}

// A copy starts with the source's references, so a reference left out here would miss the
// remapping.
void ControllerComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_transform);
    map.Remap(_pointerTransform);
    map.Remap(_pointerMesh);
}

void ControllerComponent::SetVisible(bool visible) {
    if (_transform) _transform->gameObject()->SetActive(visible);
}

Controller* ControllerComponent::Presenter() {
    // The presenter holds this view's raw pointer, so a copy cannot share it.
    if (!_presenter) _presenter = std::make_shared<Controller>(this);
    return _presenter.get();
}

void ControllerComponent::SetPointerPosition(const engine::Vector3& pointPosition, bool active) {
    if (!_pointerTransform || !_pointerMesh) return;
    _pointerTransform->SetPosition(pointPosition);
    if (auto material = _pointerMesh->material()) material->SetColor(active ? _activeColor : _inactiveColor);
}

void ControllerComponent::SetPointerOutside() {
    if (!_transform) return;
    // From (0, 1, 0) facing (0, 0, 1) the dot rests at (0, 1, 15).
    SetPointerPosition(_transform->position() + _transform->forward() * POINTER_DISTANCE, false);
}

void ControllerComponent::Update() {
    if (!_ready || !_transform) return;
    engine::Transform* head = CameraUtils::CameraTransform();
    IControllerStateOrigin* origin = Presenter()->StateOrigin();
    if (head && origin) _armModel.UpdateArm(*origin, *head, *_transform);
}

}  // namespace corvalin
