/*
 * Swaps the player controls and the administrator panel by activating one object and deactivating
 * the other, skipping references that are not set.
 */
#include "media/player/AdminPanelComponent.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void AdminPanelComponent::OnEnable() {
    if (!_closeButton) return;
    engine::Ref<AdminPanelComponent> self(this);
    _closeButton->OnButtonClick.AddListener([self] {
        if (self) self->Hide();
    });
}

void AdminPanelComponent::OnDisable() {
    // Drops all of the button's listeners, so enabling again does not leave two Hide calls on one
    // click.
    if (_closeButton) _closeButton->OnButtonClick.RemoveAllListeners();
}

void AdminPanelComponent::Show() {
    if (_playerControls) _playerControls->SetActive(false);
    if (_adminPanel) _adminPanel->SetActive(true);
}

void AdminPanelComponent::Hide() {
    if (_playerControls) _playerControls->SetActive(true);
    if (_adminPanel) _adminPanel->SetActive(false);
}

}  // namespace corvalin
