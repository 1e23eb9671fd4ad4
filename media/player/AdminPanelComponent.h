// The player's administrator sub-panel: Show puts it in place of the player controls, Hide (also
// its close button, bound while enabled) puts the controls back. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class AdminPanelComponent : public engine::Component {
public:
    AdminPanelComponent() = default;
    AdminPanelComponent(engine::GameObject* adminPanel, engine::GameObject* playerControls, VRButton* closeButton)
        : _adminPanel(adminPanel), _playerControls(playerControls), _closeButton(closeButton) {}
    AdminPanelComponent(const AdminPanelComponent& other)
        : Component(other),
          _adminPanel(other._adminPanel),
          _playerControls(other._playerControls),
          _closeButton(other._closeButton) {}

    void Show();
    void Hide();
    // Kept for the scene's wiring; playback is not the sub-panel's business.
    void StartPlaingIfNotStarted() {}

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_adminPanel);
        map.Remap(_playerControls);
        map.Remap(_closeButton);
    }

private:
    engine::Ref<engine::GameObject> _adminPanel;
    engine::Ref<engine::GameObject> _playerControls;
    engine::Ref<VRButton> _closeButton;
};

}  // namespace corvalin
