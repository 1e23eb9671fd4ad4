/*
 * Extends the base tile with a mark whose visibility is the only record of the chosen state, so a
 * tile without a mark image always reads as not chosen.
 */
#include "rooms/ui/ChooseMemberProfileButton.h"

#include "engine/kernel/GameObject.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

void ChooseMemberProfileButton::Init(std::shared_ptr<corvalin::ProfileItem> profileItem, bool choosed) {
    ProfileButton::Init(profileItem);
    SetChoosed(choosed);
    // Follows the base Init so that the first name is what remains; a null profile empties the
    // label.
    if (nameText()) nameText()->SetText(profileItem ? profileItem->firstName : std::string());
}

void ChooseMemberProfileButton::SetChoosed(bool choosed) {
    if (_choosedImage) _choosedImage->gameObject()->SetActive(choosed);
}

bool ChooseMemberProfileButton::choosed() const { return _choosedImage && _choosedImage->gameObject()->activeSelf(); }

void ChooseMemberProfileButton::RemapReferences(const engine::CloneMap& map) {
    ProfileButton::RemapReferences(map);
    map.Remap(_choosedImage);
}

}  // namespace corvalin
