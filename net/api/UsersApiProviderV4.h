// The fourth-generation users client: profiles and recommendations read from the reply's body
// text by the typed JSON mapper, relation changes whose replies are not read. A user id goes into
// its path as one encoded segment. Stateless. Main thread only.
#pragma once

#include "net/api/AbstractSocialApiProvider.h"
#include "net/api/IUsersApiV4.h"

namespace corvalin {

class UsersApiProviderV4 final : public AbstractSocialApiProvider, public IUsersApiV4 {
public:
    explicit UsersApiProviderV4(std::shared_ptr<INetworkingManager> networking)
        : AbstractSocialApiProvider(std::move(networking)) {}

    engine::Promise<std::shared_ptr<User>> ViewOwnProfile() override;
    engine::Promise<std::shared_ptr<User>> ViewUserProfile(const std::string& userId) override;
    engine::Promise<> CreateTopFriend(const std::string& userId) override;
    engine::Promise<> RemoveTopFriend(const std::string& userId) override;
    engine::Promise<> FollowUser(const std::string& userId) override;
    engine::Promise<> UnfollowUser(const std::string& userId) override;
    engine::Promise<Users> GetUserRecommendations(int skip, int limit) override;

    // "v4/users/" + the encoded id + "/" + what.
    static std::string UserPath(const std::string& userId, const char* what);
};

}  // namespace corvalin
