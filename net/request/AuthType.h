// Whether a request carries the session token as "Authorization: Bearer TOKEN". Any thread.
#pragma once

namespace corvalin {

enum class AuthType { None = 0, Token = 1 };

}  // namespace corvalin
