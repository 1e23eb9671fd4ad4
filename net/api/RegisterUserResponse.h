// The reply to a device account's registration. Both fields are secrets: never log them.
// Any thread (a plain value).
#pragma once

#include <string>

namespace corvalin {

struct RegisterUserResponse {
    std::string Token;                // the session token
    std::string CorvalinCredentials;  // the device account's credentials, issued once
};

}  // namespace corvalin
