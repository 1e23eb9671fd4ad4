// Users and their relations on the fourth-generation "v4/users" paths. Every request carries the
// bearer header; a failing reply rejects with the request layer's RequestExecutionException and a
// body the mapper cannot read as a User with the mapper's error. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"

namespace corvalin {

namespace Data::V4::Generated {
struct User;
}

class IUsersApiV4 {
public:
    using User = Data::V4::Generated::User;
    using Users = std::vector<std::shared_ptr<User>>;

    virtual ~IUsersApiV4() = default;

    virtual engine::Promise<std::shared_ptr<User>> ViewOwnProfile() = 0;
    virtual engine::Promise<std::shared_ptr<User>> ViewUserProfile(const std::string& userId) = 0;
    virtual engine::Promise<> CreateTopFriend(const std::string& userId) = 0;
    virtual engine::Promise<> RemoveTopFriend(const std::string& userId) = 0;
    virtual engine::Promise<> FollowUser(const std::string& userId) = 0;
    virtual engine::Promise<> UnfollowUser(const std::string& userId) = 0;
    // Negative skip or limit are not sent.
    virtual engine::Promise<Users> GetUserRecommendations(int skip, int limit) = 0;
};

}  // namespace corvalin
