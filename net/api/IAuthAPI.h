// The four account calls that the login manager runs. Every failure (a refused or unsent request,
// a reply that cannot be read) rejects the returned promise. Main thread only.
#pragma once

#include <string>

#include "engine/async/Promise.h"
#include "net/api/LoginUserResponse.h"
#include "net/api/ProfileResponse.h"
#include "net/api/RegisterUserResponse.h"

namespace corvalin {

class IAuthAPI {
public:
    virtual ~IAuthAPI() = default;

    virtual engine::Promise<LoginUserResponse> CorvalinLoginUser(const std::string& credentials) = 0;
    virtual engine::Promise<RegisterUserResponse> CorvalinRegisterUser() = 0;
    // The account's new session token.
    virtual engine::Promise<std::string> LinkFacebookUser(const std::string& facebookToken) = 0;
    virtual engine::Promise<ProfileResponse> RequestMyProfileWithProvider(const std::string& provider) = 0;
};

}  // namespace corvalin
