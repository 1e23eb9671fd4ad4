/*
 * Shows the user's avatar and keeps the toggle buttons and _reaction in step. OnEnable starts with
 * nothing selected and attaches two listeners to each button: a click on an unselected one goes to
 * Select, a click on the selected one clears the choice. OnDisable detaches them again.
 */
#include "ui/text/ReactionFieldComponent.h"

#include "net/request/Constants.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

ReactionFieldComponent::ReactionFieldComponent(LoadableImageComponent* profileImage,
                                               const std::vector<ConditionalButton*>& reactionButtons)
    : _profileImage(profileImage) {
    for (ConditionalButton* button : reactionButtons) _reactionButtons.emplace_back(button);
}

// _networkingManager is not copied; its default initialiser ties it to the new component.
ReactionFieldComponent::ReactionFieldComponent(const ReactionFieldComponent& other)
    : InjectedBehaviour(other), _profileImage(other._profileImage), _reactionButtons(other._reactionButtons),
      _reaction(other._reaction) {}

void ReactionFieldComponent::OnEnable() {
    InjectedBehaviour::OnEnable();
    std::shared_ptr<ProfileItem> profile = _networkingManager ? _networkingManager->Profile() : nullptr;
    if (_profileImage) {
        _profileImage->Init(profile ? Networking::Constants::GetAvatarUrl(profile->uid) : std::string(),
                            profile ? profile->userName : std::string());
    }
    // The old choice is cleared here and not in OnDisable, so it can still be read after the row
    // is hidden.
    _reaction.clear();
    for (std::size_t i = 0; i < _reactionButtons.size(); ++i) {
        ConditionalButton* button = _reactionButtons[i].get();
        // Unset buttons are skipped but keep their place, so the captured i still matches the
        // vector.
        if (button == nullptr) continue;
        button->SetCondition(false);
        // True-click: the selected button was clicked again, which clears the choice.
        button->SetTrueClick.AddListener([this, i] {
            if (_reactionButtons[i]) _reactionButtons[i]->SetCondition(false);
            _reaction.clear();
        });
        button->SetFalseClick.AddListener([this, i] { Select(i); });
    }
}

void ReactionFieldComponent::Select(std::size_t index) {
    for (std::size_t i = 0; i < _reactionButtons.size(); ++i) {
        // One pass both selects and deselects: index 2 of four gives off, off, on, off.
        if (_reactionButtons[i]) _reactionButtons[i]->SetCondition(i == index);
    }
    _reaction = _reactionButtons[index] ? _reactionButtons[index]->gameObject()->name() : std::string();
}

void ReactionFieldComponent::OnDisable() {
    for (auto& button : _reactionButtons) {
        if (!button) continue;
        button->SetCondition(false);
        // The listeners capture this and would be doubled by the next OnEnable if they stayed.
        button->SetTrueClick.RemoveAllListeners();
        button->SetFalseClick.RemoveAllListeners();
    }
}

void ReactionFieldComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_profileImage);
    for (auto& button : _reactionButtons) map.Remap(button);
}

}  // namespace corvalin
