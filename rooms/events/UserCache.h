// Profiles of a room's members, looked up in the maker's API by user id and kept until Clear: a
// room's events name their authors by id, and the listeners want the profile.
//
// Lookups are not merged: two calls for an id not yet stored send two requests, and each stores
// and resolves from its own reply. A reply must hold exactly one profile, and that profile's id must
// be the one asked for; anything else rejects with "cant find user". A failed request rejects with
// its error text. An id that is not one of the maker's user ids (letters, digits, '-' and '_') is
// refused before anything is sent, so no id can change the request's filter.
//
// Main thread only: the requests and their replies run there. The social API comes from the
// container when the cache is made; replies arriving after the cache is gone are dropped.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/async/Promise.h"
#include "net/social/SocialApi.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

class UserCache : public Injected {
public:
    static constexpr const char* CANT_FIND_USER = "cant find user";
    // The fields asked for, under the user model's names.
    static constexpr const char* FIELDS = "email,username,firstName,lastName";

    UserCache();

    // The stored profile at once, else a lookup with the filter "_id:" + id. An id outside the
    // maker's id characters, or an empty one, rejects at once with engine::ArgumentException.
    engine::Promise<std::shared_ptr<ProfileItem>> GetUser(const std::string& id);
    void Clear();

    // Whether `id` could be one of the maker's user ids: not empty, only letters, digits, '-', '_'.
    static bool IsUserId(const std::string& id);

private:
    using Profiles = std::unordered_map<std::string, std::shared_ptr<ProfileItem>>;

    Inject<SocialApi> _socialApi{this};
    std::shared_ptr<Profiles> _users;
};

}  // namespace corvalin
