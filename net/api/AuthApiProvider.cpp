#include "net/api/AuthApiProvider.h"

#include "core/util/Table.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

// The reply's body as the object every account reply is; anything else (an HTML page, a list, no
// body) fails the call rather than reading as an empty account.
const engine::JSONNode& ReplyObject(const Responce& reply, const char* path) {
    if (!reply.JSON().IsObject()) {
        throw engine::FormatException(std::string("The reply of ") + path + " is not a JSON object.");
    }
    return reply.JSON();
}

// "session_token" as a non-empty JSON string; a reply without one fails the call, so no empty or
// made-up token is ever stored or sent as the bearer.
std::string SessionToken(const engine::JSONNode& json, const char* path) {
    engine::JSONNode token = json["session_token"];
    if (!token.IsString() || token.Value().empty()) {
        throw engine::FormatException(std::string("The reply of ") + path + " has no session_token.");
    }
    return token.Value();
}

// The member's text: a JSON string as it is, a number or flag by its text, "" when missing or null.
std::string TextOf(const engine::JSONNode& json, std::string_view key) {
    engine::JSONNode value = json[key];
    if (value.IsMissing() || value.IsNull() || value.IsArray() || value.IsObject()) return {};
    return value.Value();
}

}  // namespace

engine::Promise<RegisterUserResponse> AuthApiProvider::CorvalinRegisterUser() {
    return CreatePostRequest(REGISTER_PATH, false)->PerformChecked().Then([](const Responce& reply) {
        return ReadRegistration(ReplyObject(reply, REGISTER_PATH));
    });
}

engine::Promise<LoginUserResponse> AuthApiProvider::CorvalinLoginUser(const std::string& credentials) {
    return CreatePostRequest(LOGIN_PATH, false)
        ->AddParameter("credentials", VerbatimText{credentials})
        ->PerformChecked()
        .Then([](const Responce& reply) {
            return LoginUserResponse{SessionToken(ReplyObject(reply, LOGIN_PATH), LOGIN_PATH)};
        });
}

engine::Promise<std::string> AuthApiProvider::LinkFacebookUser(const std::string& facebookToken) {
    return CreatePostRequest(PROVIDERS_PATH, false)
        ->AddParameter("name", std::string("facebook"))
        ->AddParameter("token", VerbatimText{facebookToken})
        ->PerformChecked()
        .Then([](const Responce& reply) { return SessionToken(ReplyObject(reply, PROVIDERS_PATH), PROVIDERS_PATH); });
}

engine::Promise<ProfileResponse> AuthApiProvider::RequestMyProfileWithProvider(const std::string& provider) {
    return CreateResourceRequest(PROFILE_PATH, false)
        ->AddParameter("fields", std::string(PROFILE_FIELDS))
        ->PerformChecked()
        .Then([provider](const Responce& reply) { return ReadProfile(ReplyObject(reply, PROFILE_PATH), provider); });
}

RegisterUserResponse AuthApiProvider::ReadRegistration(const engine::JSONNode& json) {
    return RegisterUserResponse{SessionToken(json, REGISTER_PATH), TextOf(json["profile"]["provider"], "id")};
}

ProfileResponse AuthApiProvider::ReadProfile(const engine::JSONNode& json, const std::string& provider) {
    ProfileResponse response;
    response.ProfileItem = ProfileItem::Parse(json);
    response.ProfileItem->isOwnProfile = true;
    response.ProfileItem->isFollower = false;
    response.ProfileItem->isFollowing = false;
    response.ProfileItem->isTopFriend = false;
    engine::JSONNode providers = json["providers"];
    if (providers.IsArray()) {
        for (const engine::JSONNode& element : providers.Children()) {
            engine::JSONNode name = element["name"];
            if ((name.IsString() ? name.Value() : std::string()) == provider) response.HasProvider = true;
        }
    }
    return response;
}

}  // namespace corvalin
