// The audience a room's owner can pick for a room, with its display text. Any thread: values and a
// pure function.
#pragma once

#include <cstdint>
#include <string>

namespace corvalin {

enum class PrivacyLevel : std::int32_t {
    Public = 0,
    Followers = 1,
    MutuallyFollowing = 2,
    InviteOnly = 3,
};

namespace PrivacyLevelExt {

// "Mutually Following" for MutuallyFollowing, every other level by its declared name ("InviteOnly"
// without a space), and a number outside the four as its decimal digits.
std::string ToPrettyString(PrivacyLevel level);

}  // namespace PrivacyLevelExt
}  // namespace corvalin
