/*
 * Maps a privacy level to its display text.
 */
#include "rooms/model/PrivacyLevel.h"

namespace corvalin::PrivacyLevelExt {

std::string ToPrettyString(PrivacyLevel level) {
    switch (level) {
        case PrivacyLevel::Public:
            return "Public";
        case PrivacyLevel::Followers:
            return "Followers";
        case PrivacyLevel::MutuallyFollowing:
            return "Mutually Following";
        case PrivacyLevel::InviteOnly:
            return "InviteOnly";
    }
    // The switch has no default, so a value cast from outside the enum ends here: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(level));
}

}  // namespace corvalin::PrivacyLevelExt
