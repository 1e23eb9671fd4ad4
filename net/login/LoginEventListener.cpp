/*
 * Builds a listener and subscribes its action to one of the manager's two events, chosen by the
 * event argument.
 */
#include "net/login/LoginEventListener.h"

namespace corvalin {

std::shared_ptr<LoginEventListener> LoginEventListener::StartListen(LoginEvent event, Action action) {
    auto listener = std::make_shared<LoginEventListener>(event, std::move(action));
    auto handler = [action = listener->_action] {
        // Calling an empty std::function would throw std::bad_function_call.
        if (action) action();
    };
    if (event == LoginEvent::Login) {
        listener->_networkingManager->SubscribeOnLogin(handler);
    } else {
        listener->_networkingManager->SubscribeOnLogout(handler);
    }
    return listener;
}

}  // namespace corvalin
