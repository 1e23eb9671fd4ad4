// The account client of the maker's API: registration of the device account, credential login,
// the Facebook link and the own profile. Every call sends the bearer token (empty right after the
// login manager cleared it) and is checked: a reply of 300 or more, or the offline reply, rejects
// with the RequestExecutionException of the request layer. A reply whose body is not a JSON object,
// or that lacks a non-empty string "session_token" where the call yields one, rejects with an
// engine::FormatException: nothing is stored or sent as the bearer then. A registration reply
// without "profile" still gives empty credentials. Nothing is logged here. The credentials and
// tokens travel as JSON strings exactly as given, never split. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "net/api/AbstractSocialApiProvider.h"
#include "net/api/IAuthAPI.h"

namespace corvalin {

class AuthApiProvider final : public AbstractSocialApiProvider, public IAuthAPI {
public:
    static constexpr const char* REGISTER_PATH = "v2/register/corvalin";
    static constexpr const char* LOGIN_PATH = "v2/auth/corvalin";
    static constexpr const char* PROVIDERS_PATH = "v2/users/me/providers";
    static constexpr const char* PROFILE_PATH = "users/me";
    static constexpr const char* PROFILE_FIELDS = "email,providers,username,firstName,lastName,accessToken";

    explicit AuthApiProvider(std::shared_ptr<INetworkingManager> networking)
        : AbstractSocialApiProvider(std::move(networking)) {}

    engine::Promise<LoginUserResponse> CorvalinLoginUser(const std::string& credentials) override;
    engine::Promise<RegisterUserResponse> CorvalinRegisterUser() override;
    engine::Promise<std::string> LinkFacebookUser(const std::string& facebookToken) override;
    engine::Promise<ProfileResponse> RequestMyProfileWithProvider(const std::string& provider) override;

    // The reply readers (a missing key reads as the empty text, but for "session_token", which
    // must be there: engine::FormatException otherwise).
    static RegisterUserResponse ReadRegistration(const engine::JSONNode& json);
    static ProfileResponse ReadProfile(const engine::JSONNode& json, const std::string& provider);
};

}  // namespace corvalin
