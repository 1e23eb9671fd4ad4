// The circles a panel lists: the user's buddies (followed both ways), followers or the users the user
// follows. Any thread: a plain value.
#pragma once

#include <cstdint>

namespace corvalin {

enum class CircleRequestKind : std::int32_t { Buddies = 0, Followers = 1, Following = 2 };

}  // namespace corvalin
