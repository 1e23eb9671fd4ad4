#include "net/login/LoginEventListener.h"

namespace corvalin {

std::shared_ptr<LoginEventListener> LoginEventListener::StartListen(LoginEvent event, Action action) {
    auto listener = std::make_shared<LoginEventListener>(event, std::move(action));
    auto handler = [action = listener->_action] {
        if (action) action();
    };
    if (event == LoginEvent::Login) {
        listener->_networkingManager->SubscribeOnLogin(handler);
    } else {
        listener->_networkingManager->SubscribeOnLogout(handler);
    }
    // The manager's event now holds the listener; the listener must not hold the manager back, or the
    // two would keep each other alive for ever.
    listener->_networkingManager = std::shared_ptr<INetworkingManager>();
    return listener;
}

}  // namespace corvalin
