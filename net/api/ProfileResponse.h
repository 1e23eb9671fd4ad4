// The own profile as the account client reads it. Main thread (the item is shared app state).
#pragma once

#include <memory>

#include "social/profile/ProfileItem.h"

namespace corvalin {

struct ProfileResponse {
    // Marked as the own profile, relationship flags false.
    std::shared_ptr<corvalin::ProfileItem> ProfileItem;
    // The account's providers include the one asked about (exact name).
    bool HasProvider = false;
};

}  // namespace corvalin
