// The facade of the fourth-generation clients: one decks client and one users client on the same
// networking manager, every call forwarded unchanged. Main thread only.
#pragma once

#include <memory>

#include "net/api/AbstractSocialApiProvider.h"
#include "net/api/IDecksApiV4.h"
#include "net/api/IUsersApiV4.h"

namespace corvalin {

// Implements both interfaces, so one object can be passed wherever decks or users are needed. The
// request factories of the base are not used by the forwarding methods: each client builds its own
// requests.
class SocialApiV4 final : public AbstractSocialApiProvider, public IDecksApiV4, public IUsersApiV4 {
public:
    explicit SocialApiV4(std::shared_ptr<INetworkingManager> networking);

    // The client's promise is returned as it is, so its rejections reach the caller unchanged and
    // nothing is added or retried here.
    engine::Promise<Decks> ListDecks(int skip, int limit, const std::string& filter, const std::string& sort,
                                     const std::string& fullTextSearchQuery) override {
        return _decksApi->ListDecks(skip, limit, filter, sort, fullTextSearchQuery);
    }
    engine::Promise<std::shared_ptr<Deck>> GetDeckById(const std::string& deckId) override {
        return _decksApi->GetDeckById(deckId);
    }
    engine::Promise<Decks> GetMyDecks(int skip, int limit, const std::string& filter, const std::string& sort,
                                      const std::string& fullTextSearchQuery) override {
        return _decksApi->GetMyDecks(skip, limit, filter, sort, fullTextSearchQuery);
    }
    engine::Promise<std::shared_ptr<User>> ViewOwnProfile() override { return _usersApi->ViewOwnProfile(); }
    engine::Promise<std::shared_ptr<User>> ViewUserProfile(const std::string& userId) override {
        return _usersApi->ViewUserProfile(userId);
    }
    // This and the next three calls yield no value: the promise only tells whether the request
    // succeeded, and a User read earlier is not updated.
    engine::Promise<> CreateTopFriend(const std::string& userId) override { return _usersApi->CreateTopFriend(userId); }
    engine::Promise<> RemoveTopFriend(const std::string& userId) override { return _usersApi->RemoveTopFriend(userId); }
    engine::Promise<> FollowUser(const std::string& userId) override { return _usersApi->FollowUser(userId); }
    engine::Promise<> UnfollowUser(const std::string& userId) override { return _usersApi->UnfollowUser(userId); }
    engine::Promise<Users> GetUserRecommendations(int skip, int limit) override {
        return _usersApi->GetUserRecommendations(skip, limit);
    }

private:
    // Both are set in the constructor and not replaced later, so the forwarding methods use them
    // without a check. The decks client has to be held by a shared_ptr, since it takes
    // shared_from_this during its calls.
    std::shared_ptr<IDecksApiV4> _decksApi;
    std::shared_ptr<IUsersApiV4> _usersApi;
};

}  // namespace corvalin
