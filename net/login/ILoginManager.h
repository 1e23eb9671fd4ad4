// The login state of the device account on the maker's API and its events, as everyone but the
// request layer sees it. Main thread only: the events are raised and the promises settle there.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/di/Interfaces.h"
#include "engine/async/Promise.h"
#include "engine/kernel/Event.h"
#include "net/login/AuthorizationType.h"

namespace corvalin {

class ProfileItem;

class ILoginManager {
public:
    CORVALIN_INTERFACES(ILoginManager);
    using Action = std::function<void()>;

    virtual ~ILoginManager() = default;

    // Raised after the profile and the authorization type were cleared by Logout.
    virtual engine::EventToken SubscribeOnLogout(Action action) = 0;
    virtual void UnsubscribeOnLogout(engine::EventToken token) = 0;
    // Raised after each successful profile load, with the new type and profile already set.
    virtual engine::EventToken SubscribeOnLogin(Action action) = 0;
    virtual void UnsubscribeOnLogin(engine::EventToken token) = 0;
    // Raised after a provider was linked and the profile reloaded.
    virtual engine::EventToken SubscribeOnLinkProvider(Action action) = 0;
    virtual void UnsubscribeOnLinkProvider(engine::EventToken token) = 0;

    virtual corvalin::AuthorizationType AuthorizationType() const = 0;
    // The own profile; null until the first successful login and after Logout.
    virtual std::shared_ptr<ProfileItem> Profile() const = 0;
    // The stored session token, "" when there is none. A secret: never log it.
    virtual std::string Token() const = 0;

    // Logs the device account in (registering it on first use) and loads the own profile.
    virtual engine::Promise<> Login() = 0;
    // Links the Facebook login left by the Android side; failures are logged, never rejected.
    virtual engine::Promise<> LinkProvider() = 0;
    // Forgets the account, then logs a new anonymous one in.
    virtual engine::Promise<> Logout() = 0;
};

}  // namespace corvalin
