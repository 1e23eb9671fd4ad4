// One member of a room: their profile and whether they administer the room. Main thread (shared app
// state): a value holding a shared profile.
#pragma once

#include <memory>

#include "social/profile/ProfileItem.h"

namespace corvalin {

struct RoomMember {
    std::shared_ptr<ProfileItem> Profile;
    bool Admin = false;
};

}  // namespace corvalin
