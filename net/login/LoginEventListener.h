// Calls an action on every login or every logout of the registered networking manager; screens use
// it to refresh after a login. The subscription keeps the action for the manager's life, whether or
// not anyone keeps the listener object; the manager holds nothing of the listener itself, so no
// ownership cycle forms. Main thread only: construct it there, after the manager was registered.
#pragma once

#include <functional>
#include <memory>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "net/request/INetworkingManager.h"

namespace corvalin {

class LoginEventListener final : public Injected {
public:
    enum class LoginEvent { Login = 0, Logout = 1 };
    using Action = std::function<void()>;

    // Subscribes a new listener to OnLogin or OnLogout; each raise calls `action` (when not empty).
    // Throws engine::NullReferenceException when no networking manager is registered.
    static std::shared_ptr<LoginEventListener> StartListen(LoginEvent event, Action action);

    LoginEventListener(LoginEvent event, Action action) : _event(event), _action(std::move(action)) {}

    LoginEvent event() const { return _event; }

private:
    Inject<INetworkingManager> _networkingManager{this};
    LoginEvent _event;
    Action _action;
};

}  // namespace corvalin
