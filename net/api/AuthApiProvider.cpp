#include "net/api/AuthApiProvider.h"

#include "core/util/Table.h"

namespace corvalin {
namespace {

// The member's text: a JSON string as it is, a number or flag by its text, "" when missing or null.
std::string TextOf(const engine::JSONNode& json, std::string_view key) {
    engine::JSONNode value = json[key];
    if (value.IsMissing() || value.IsNull() || value.IsArray() || value.IsObject()) return {};
    return value.Value();
}

}  // namespace

engine::Promise<RegisterUserResponse> AuthApiProvider::CorvalinRegisterUser() {
    return CreatePostRequest(REGISTER_PATH, false)->PerformChecked().Then([](const Responce& reply) {
        return ReadRegistration(reply.JSON());
    });
}

engine::Promise<LoginUserResponse> AuthApiProvider::CorvalinLoginUser(const std::string& credentials) {
    return CreatePostRequest(LOGIN_PATH, false)
        ->AddParameter("credentials", VerbatimText{credentials})
        ->PerformChecked()
        .Then([](const Responce& reply) { return LoginUserResponse{TextOf(reply.JSON(), "session_token")}; });
}

engine::Promise<std::string> AuthApiProvider::LinkFacebookUser(const std::string& facebookToken) {
    return CreatePostRequest(PROVIDERS_PATH, false)
        ->AddParameter("name", std::string("facebook"))
        ->AddParameter("token", VerbatimText{facebookToken})
        ->PerformChecked()
        .Then([](const Responce& reply) { return TextOf(reply.JSON(), "session_token"); });
}

engine::Promise<ProfileResponse> AuthApiProvider::RequestMyProfileWithProvider(const std::string& provider) {
    return CreateResourceRequest(PROFILE_PATH, false)
        ->AddParameter("fields", std::string(PROFILE_FIELDS))
        ->PerformChecked()
        .Then([provider](const Responce& reply) { return ReadProfile(reply.JSON(), provider); });
}

RegisterUserResponse AuthApiProvider::ReadRegistration(const engine::JSONNode& json) {
    return RegisterUserResponse{TextOf(json, "session_token"), TextOf(json["profile"]["provider"], "id")};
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
