// The reply to a credential login. The token is a secret: never log it. Any thread (a plain value).
#pragma once

#include <string>

namespace corvalin {

struct LoginUserResponse {
    std::string Token;  // the session token
};

}  // namespace corvalin
