// Login with its failure logged and swallowed. Main thread only.
#pragma once

#include "engine/async/Promise.h"
#include "net/login/ILoginManager.h"

namespace corvalin {

class ILoginManagerExtension {
public:
    // Login(); a failure is logged at error level (tag "LoginManager": "cant corvalin login", then
    // the failure's message) and the returned promise resolves.
    static engine::Promise<> TryLogin(ILoginManager& loginManager);
};

}  // namespace corvalin
