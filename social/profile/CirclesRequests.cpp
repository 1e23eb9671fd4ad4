/*
 * Turns a circle kind into the matching paged request of the social API, always for the user "me"
 * and with the profile window's field list, and hands both callbacks on to it.
 */
#include "social/profile/CirclesRequests.h"

#include <string>

#include "engine/kernel/Exceptions.h"
#include "social/profile/ProfileWindow.h"

namespace corvalin {

// Each case returns, so the callbacks are moved into one request only.
void CirclesRequests::Request(SocialApi& socialApi, CircleRequestKind kind, int page, int perPage,
                              SocialApi::ProfilesSuccess success, SocialApi::Failure failure) {
    const char* me = "me";
    const char* fields = ProfileWindow::PROFILE_FIELDS;
    switch (kind) {
        case CircleRequestKind::Buddies:
            return socialApi.RequestBuddies(std::move(success), me, "", fields, "", page, perPage, std::move(failure));
        case CircleRequestKind::Followers:
            return socialApi.RequestFollowers(std::move(success), me, "", fields, "", page, perPage,
                                              std::move(failure));
        case CircleRequestKind::Following:
            return socialApi.RequestFollowingUsers(std::move(success), me, "", fields, "", page, perPage,
                                                   std::move(failure));
    }
    // Reached only by a number cast to the enum, such as 3, which ends the message with "Actual
    // value was 3."; neither callback runs, so the caller must handle the throw.
    throw engine::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'requestKind')\nActual value was " +
        std::to_string(static_cast<std::int32_t>(kind)) + ".");
}

}  // namespace corvalin
