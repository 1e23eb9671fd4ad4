/*
 * Loads one page of buddies at a time and binds tiles to it by index, so a tile's id means a place
 * in _buddies and not a user. Each load takes a number, and a reply that arrives after a newer
 * load began changes nothing. Clicks go through AddMember to the shared room member list.
 */
#include "rooms/ui/ChooseMemberMenu.h"

#include "core/async/AppLog.h"
#include "rooms/events/UserCache.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

void ChooseMemberMenu::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    // Taken before the API check, so even a load that fails at once makes earlier replies stale.
    const int load = StartLoad();
    if (!_socialApi) {
        if (onFailure) onFailure(NO_SOCIAL_API);
        return;
    }
    engine::Ref<ChooseMemberMenu> self(this);
    _socialApi->RequestBuddies(
        [self, load, onSuccess](const SocialApi::List<ProfileItem>& buddies, int pageCount) {
            // The menu may be gone when the reply comes, so self is tested before it is used. Page
            // and count are stored before onSuccess, which can then read them.
            if (!self || !self->IsLatestLoad(load)) return;
            self->_buddies = buddies;
            self->SetTotalPages(pageCount);
            if (onSuccess) onSuccess();
        },
        USER, "", UserCache::FIELDS, "", page, PerPage(),
        // Shown in the list's error display, so the list does not stay faded out and empty.
        [self, load, onFailure](const std::string& error) {
            AppLog::e(TAG, engine::Clip(error));
            if (self && self->IsLatestLoad(load) && onFailure) onFailure(error);
        });
}

// With 10 buddies loaded, 0 to 9 pass, while -1 and 10 do not.
bool ChooseMemberMenu::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(_buddies.size()); }

void ChooseMemberMenu::Bind(ChooseMemberProfileButton* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    std::shared_ptr<ProfileItem> buddy = _buddies[static_cast<std::size_t>(id)];
    item->Init(buddy, _roomMembers && buddy && _roomMembers->HasUser(buddy->uid));
    engine::Ref<ChooseMemberMenu> self(this);
    engine::Ref<ChooseMemberProfileButton> tile(item);
    // The listener keeps this buddy, whatever page is loaded later; Unbind must drop it before the
    // tile is bound again, or one click would add both buddies.
    item->OnButtonClick.AddListener([self, tile, buddy] {
        if (self && self->AddMember(buddy) && tile) tile->SetChoosed(true);
    });
}

bool ChooseMemberMenu::AddMember(const std::shared_ptr<ProfileItem>& buddy) {
    if (!_roomMembers) {
        AppLog::e(TAG, NO_ROOM_MEMBERS);
        return false;
    }
    _roomMembers->Add(RoomMember{buddy, false});
    return true;
}

void ChooseMemberMenu::Unbind(ChooseMemberProfileButton* item) {
    if (!item) return;
    item->Unbind();
    item->OnButtonClick.RemoveAllListeners();
}

}  // namespace corvalin
