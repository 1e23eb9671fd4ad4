// How the app gets a provider's token to link to the device account. Main thread only.
#pragma once

#include <string>

#include "engine/async/Promise.h"

namespace corvalin {

class IAuthorizationFlow {
public:
    virtual ~IAuthorizationFlow() = default;
    // The provider's token (a secret: never log it).
    virtual engine::Promise<std::string> Login() = 0;
    // Forgets the provider's token.
    virtual void Logout() = 0;
};

}  // namespace corvalin
