/*
 * Init lets the base class fill the tile, then colours the background by the admin flag, which has
 * no effect without a background image.
 */
#include "rooms/ui/MemberProfileButton.h"

namespace corvalin {

void MemberProfileButton::Init(std::shared_ptr<corvalin::ProfileItem> profileItem, bool admin) {
    ProfileButton::Init(std::move(profileItem));
    if (_backgroundImage) _backgroundImage->SetColor(admin ? _adminColor : _usualColor);
}

void MemberProfileButton::RemapReferences(const engine::CloneMap& map) {
    ProfileButton::RemapReferences(map);
    map.Remap(_backgroundImage);
}

}  // namespace corvalin
