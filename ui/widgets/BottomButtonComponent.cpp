/*
 * Ties a button's picture, caption and click to a description. Init drops the old description's
 * handlers, draws the new asset, subscribes, replaces the click listeners and reports back last.
 * After that, events redraw or toggle the object, and hovering swaps between the two pictures of
 * the asset shown.
 */
#include "ui/widgets/BottomButtonComponent.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void BottomButtonComponent::Init(std::shared_ptr<IBottomButtonInfo> info) {
    // Must run before _info is replaced, because the tokens belong to the old description.
    Unsubscribe();
    _info = std::move(info);
    if (!_info) return;
    UpdateBottomButton(_info->BottomButton());

    // The description may outlive the button's object: its events reach the button only while it
    // exists.
    engine::Ref<BottomButtonComponent> self(this);
    _changesToken = _info->AddOnBottomButtonChanges([self](std::shared_ptr<BottomButton> button) {
        if (self) self->UpdateBottomButton(std::move(button));
    });
    _showToken = _info->AddShowEvent([self](bool state) {
        if (self) self->Show(state);
    });

    OnButtonClick.RemoveAllListenersAndPersistent();
    OnButtonClick.AddListener([self] {
        if (!self || !self->_info) return;
        // The action is a local copy, so it stays valid even if running it binds the button to
        // another description; an empty one is skipped.
        if (std::function<void()> action = self->_info->ButtonClick()) action();
    });
    _info->OnFinishInit();
}

void BottomButtonComponent::UpdateBottomButton(std::shared_ptr<BottomButton> bottomButton) {
    _bottomButton = std::move(bottomButton);
    // A null asset leaves the last picture and caption in place, and hovering then no longer
    // changes the picture.
    if (!_bottomButton) return;
    if (_image) _image->SetSprite(_bottomButton->NormalSprite);
    if (_text) _text->SetText(_bottomButton->DisplayedText());
}

void BottomButtonComponent::Show(bool state) { gameObject()->SetActive(state); }

void BottomButtonComponent::InteractiveItem_OnOver() {
    if (_image && _bottomButton) _image->SetSprite(_bottomButton->HoverSprite);
    VRButton::InteractiveItem_OnOver();
}

void BottomButtonComponent::InteractiveItem_OnOut() {
    if (_image && _bottomButton) _image->SetSprite(_bottomButton->NormalSprite);
    VRButton::InteractiveItem_OnOut();
}

void BottomButtonComponent::OnDestroy() { Unsubscribe(); }

void BottomButtonComponent::Unsubscribe() {
    if (!_info) return;
    _info->RemoveOnBottomButtonChanges(_changesToken);
    _info->RemoveShowEvent(_showToken);
}

}  // namespace corvalin
