// What the app is logged in as. Any thread (plain values).
#pragma once

namespace corvalin {

enum class AuthorizationType {
    Offline = 0,      // no account loaded
    Anonimous = 1,    // the device account, no provider linked
    WithProvider = 2  // the account's providers include "facebook"
};

}  // namespace corvalin
