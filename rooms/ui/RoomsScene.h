// Scene builders of the room screens' lists and tiles: the member chooser (5 x 2 buddy tiles), the
// trending-video chooser (3 x 2 video tiles), the room's video list (2 x 2), the room list, and the
// member, buddy, room and room-video tiles. Each list is a panel with a tile holder that a grid
// layout arranges, a canvas group that fades the tiles, page dots under it, an error display and
// an inactive tile template; every clickable tile has a box collider for the gaze. Sizes and
// places are in the parent's space. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "engine/math/Color.h"
#include "rooms/ui/ChooseMemberMenu.h"
#include "rooms/ui/ChooseMemberProfileButton.h"
#include "rooms/ui/ChooseVideoMenu.h"
#include "rooms/ui/MemberProfileButton.h"
#include "rooms/ui/RoomHolderView.h"
#include "rooms/ui/RoomsMenu.h"
#include "rooms/ui/SharedVideoButton.h"
#include "rooms/ui/VideosMenu.h"

namespace corvalin {

inline constexpr const char* CHOOSE_MEMBER_MENU = "ChooseMemberMenu";
inline constexpr const char* CHOOSE_VIDEO_MENU = "ChooseVideoMenu";
inline constexpr const char* VIDEOS_MENU = "VideosMenu";
inline constexpr const char* ROOMS_MENU = "RoomsMenu";
// Under each list panel: the error display (its label "ErrorText"), shown while a page has failed.
inline constexpr const char* ROOM_LIST_ERROR = "Error";
// Under a buddy tile: the chosen mark.
inline constexpr const char* CHOOSED_MARK = "Choosed";

// The member list's background colours.
inline constexpr engine::Color MEMBER_USUAL_COLOR{0.2f, 0.2f, 0.2f, 1};
inline constexpr engine::Color MEMBER_ADMIN_COLOR{0.9f, 0.6f, 0.1f, 1};

ChooseMemberProfileButton* BuildChooseMemberTile(engine::Transform* parent, const char* name = "ChooseMemberProfileButton");
MemberProfileButton* BuildMemberTile(engine::Transform* parent, const char* name = "MemberProfileButton");
RoomHolderView* BuildRoomTile(engine::Transform* parent, const char* name = "RoomHolderView");
SharedVideoButton* BuildSharedVideoTile(engine::Transform* parent, const char* name = "SharedVideoButton");

ChooseMemberMenu* BuildChooseMemberMenu(engine::Transform* parent, const char* name = CHOOSE_MEMBER_MENU);
ChooseVideoMenu* BuildChooseVideoMenu(engine::Transform* parent, const char* name = CHOOSE_VIDEO_MENU);
VideosMenu* BuildVideosMenu(engine::Transform* parent, const char* name = VIDEOS_MENU);
RoomsMenu* BuildRoomsMenu(engine::Transform* parent, const char* name = ROOMS_MENU);

}  // namespace corvalin
