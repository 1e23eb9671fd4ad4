/*
 * Ends the login chain in a handler that only logs, so the returned promise does not tell callers
 * whether login worked.
 */
#include "net/login/ILoginManagerExtension.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

engine::Promise<> ILoginManagerExtension::TryLogin(ILoginManager& loginManager) {
    return loginManager.Login().Catch([](const std::exception_ptr& error) {
        AppLog::e("LoginManager", "cant corvalin login");
        AppLog::e("LoginManager", engine::Message(error));
    });
}

}  // namespace corvalin
