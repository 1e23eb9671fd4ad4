// The one request both circles panels send: the own circle of a kind, for "me", without sort or
// filter, with the user fields the profile screens show. Main thread only.
#pragma once

#include "net/social/SocialApi.h"
#include "social/profile/CircleRequestKind.h"

namespace corvalin {

class CirclesRequests {
public:
    // Throws engine::ArgumentOutOfRangeException (nothing sent) for a kind outside the three.
    static void Request(SocialApi& socialApi, CircleRequestKind kind, int page, int perPage,
                        SocialApi::ProfilesSuccess success, SocialApi::Failure failure);
};

}  // namespace corvalin
