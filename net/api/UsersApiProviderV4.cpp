/*
 * Builds the "v4/users" requests, each with the bearer token, and either reads the reply as User
 * records or drops its body. Adding and removing a relation share one path and differ only in the
 * method: POST adds, DELETE removes. No continuation captures the provider, so a request under way
 * does not keep it alive.
 */
#include "net/api/UsersApiProviderV4.h"

#include "net/request/PercentEncoding.h"
#include "net/v4/User.h"

namespace corvalin {
namespace {

// The reply is still checked, so a refused request rejects; the empty continuation only turns the
// promise of a reply into one without a value.
engine::Promise<> Unread(const std::shared_ptr<INetworkingRequest>& request) {
    return request->PerformChecked().Then([](const Responce&) {});
}

}  // namespace

// User "a/b" with "follow" gives "v4/users/a%2Fb/follow". Only the id is encoded; `what` is
// appended as it is and must be a plain path word.
std::string UsersApiProviderV4::UserPath(const std::string& userId, const char* what) {
    return "v4/users/" + Networking::PercentEncoding::Segment(userId) + "/" + what;
}

engine::Promise<std::shared_ptr<IUsersApiV4::User>> UsersApiProviderV4::ViewOwnProfile() {
    return CreateResourceRequest("v4/users", false)->PerformChecked().Then([](const Responce& reply) {
        return User::Parse(reply.PlainText());
    });
}

engine::Promise<std::shared_ptr<IUsersApiV4::User>> UsersApiProviderV4::ViewUserProfile(const std::string& userId) {
    return CreateResourceRequest(UserPath(userId, "profile"), false)->PerformChecked().Then([](const Responce& reply) {
        return User::Parse(reply.PlainText());
    });
}

engine::Promise<> UsersApiProviderV4::CreateTopFriend(const std::string& userId) {
    return Unread(CreatePostRequest(UserPath(userId, "topfriend"), false));
}

engine::Promise<> UsersApiProviderV4::RemoveTopFriend(const std::string& userId) {
    return Unread(CreateDeleteRequest(UserPath(userId, "topfriend"), false));
}

engine::Promise<> UsersApiProviderV4::FollowUser(const std::string& userId) {
    return Unread(CreatePostRequest(UserPath(userId, "follow"), false));
}

engine::Promise<> UsersApiProviderV4::UnfollowUser(const std::string& userId) {
    return Unread(CreateDeleteRequest(UserPath(userId, "follow"), false));
}

engine::Promise<IUsersApiV4::Users> UsersApiProviderV4::GetUserRecommendations(int skip, int limit) {
    auto request = CreateResourceRequest("v4/users/recommendations", false);
    // Skip 0 is sent, while -1 leaves the parameter out.
    request->AddConditionalParameter(skip >= 0, "skip", std::to_string(skip));
    request->AddConditionalParameter(limit >= 0, "limit", std::to_string(limit));
    return request->PerformChecked().Then([](const Responce& reply) { return User::ParseItems(reply.PlainText()); });
}

}  // namespace corvalin
