/*
 * Enabling makes sure a button exists, hands it to the angle switcher and registers with the input
 * presenter. The button's click action leads back to Recenter.
 */
#include "ui/input/RecenterComponent.h"

#include <memory>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/vr/VR.h"
#include "ui/input/ActivateObjectIfXRotHigher.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

// A copy makes its own button from the template.
RecenterComponent::RecenterComponent(const RecenterComponent& other)
    : InjectedBehaviour(other), _cameraYRotationFollower(other._cameraYRotationFollower) {}

void RecenterComponent::OnEnable() {
    InjectedBehaviour::OnEnable();
    // Also acts as a retry: if no template was available on an earlier enable, the reference is
    // still empty and creation is tried again.
    if (!_bottomButtonComponent) CreateButton();
    if (_bottomButtonComponent) {
        // Repeated on each enable, so a button given by the scene is wired to the switcher just
        // like one made here.
        if (auto* switcher = GetComponent<ActivateObjectIfXRotHigher>()) {
            switcher->SetTargetObject(_bottomButtonComponent->gameObject());
        }
    }
    if (_appInput && !_registered) {
        _appInput->RegisterObserver(this);
        _registered = true;
    }
}

void RecenterComponent::OnDisable() {
    if (_appInput && _registered) _appInput->UnregisterObserver(this);
    _registered = false;
}

void RecenterComponent::CreateButton() {
    BottomButtonComponent* buttonTemplate = _bottomButtons ? _bottomButtons->Template() : nullptr;
    if (!buttonTemplate) {
        AppLog::w("RecenterComponent", "No bottom-button template: the recenter button is not made");
        return;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(buttonTemplate->gameObject(), transform());
    auto* button = copy->GetComponent<BottomButtonComponent>();
    // Kept before binding: a description that fails to bind must not make a second copy.
    _bottomButtonComponent = button;
    // The action captures a Ref instead of this and tests it on each click, because the button's
    // info holds the action independently of this component.
    engine::Ref<RecenterComponent> self(this);
    auto info = std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Recenter, [self] {
        if (self) self->Recenter();
    });
    info->Init(*_bottomButtons);
    button->Init(info);
}

void RecenterComponent::Recenter() {
    engine::VR::Recenter();
    // Must follow the head-tracking recenter: a follower placed before it would be lined up with
    // the old heading.
    if (_cameraYRotationFollower) _cameraYRotationFollower->UpdateRotationImmediately();
}

}  // namespace corvalin
