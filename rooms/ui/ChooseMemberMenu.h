// The paged list of the user's buddies from which a room's members are picked, ten to a page, each
// page asked of the maker's API. A tile shows its mark when the buddy is already in the room (as
// the room's member list says at binding time); a click adds the buddy as a member who does not
// administer the room and marks the tile. Nothing here removes a member or clears a mark. A failed
// page is logged and shown in the list's error display. The room's member list is set by whoever
// opens the chooser, before it is shown; without one, no tile is marked and a click adds nothing
// (logged). Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "net/social/SocialApi.h"
#include "rooms/model/IRoomMembers.h"
#include "rooms/ui/ChooseMemberProfileButton.h"
#include "rooms/ui/FadingListMenu.h"

namespace corvalin {

class ChooseMemberMenu : public FadingListMenu<ChooseMemberProfileButton> {
public:
    static constexpr const char* TAG = "ChooseMemberMenu";
    static constexpr const char* USER = "me";
    static constexpr const char* NO_ROOM_MEMBERS = "no room member list to add a buddy to";
    static constexpr const char* NO_SOCIAL_API = "the social API is not available";

    explicit ChooseMemberMenu(const SceneValues& values) : FadingListMenu<ChooseMemberProfileButton>(values) {}
    ChooseMemberMenu(const ChooseMemberMenu& other) : FadingListMenu<ChooseMemberProfileButton>(other) {}

    int PerPage() const override { return 10; }

    const std::shared_ptr<IRoomMembers>& RoomMembers() const { return _roomMembers; }
    void SetRoomMembers(std::shared_ptr<IRoomMembers> roomMembers) { _roomMembers = std::move(roomMembers); }
    const std::vector<std::shared_ptr<ProfileItem>>& buddies() const { return _buddies; }

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(ChooseMemberProfileButton* item, int id) override;
    void Unbind(ChooseMemberProfileButton* item) override;

private:
    // False (logged) when there is no member list.
    bool AddMember(const std::shared_ptr<ProfileItem>& buddy);

    Inject<SocialApi> _socialApi{this};
    std::shared_ptr<IRoomMembers> _roomMembers;
    std::vector<std::shared_ptr<ProfileItem>> _buddies;
};

}  // namespace corvalin
