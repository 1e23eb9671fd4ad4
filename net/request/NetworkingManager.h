// The one request factory of the maker's API, built once at start-up and registered as
// INetworkingManager; it lives for the whole run. Requests are made for the base address (a setting,
// ServiceAddresses::ApiBase unless ConfigBaseUrl replaces it) followed by the caller's relative path.
// It owns the login manager and answers as ILoginManager by forwarding to it, so the requests it
// makes read the session token from it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/async/IRoutineExecutorService.h"
#include "core/config/IConfiguration.h"
#include "net/request/INetworkingManager.h"

namespace corvalin {

class AuthApiProvider;
class LoginManager;
class Navigation;

class NetworkingManager final : public INetworkingManager {
public:
    CORVALIN_INTERFACES(NetworkingManager, INetworkingManager);

    // Creates the account client on this manager and the login manager over it and the navigator.
    NetworkingManager(std::shared_ptr<IConfiguration> configuration, std::shared_ptr<IRoutineExecutorService> executor,
                      std::shared_ptr<Navigation> navigation);
    ~NetworkingManager() override;
    NetworkingManager(const NetworkingManager&) = delete;
    NetworkingManager& operator=(const NetworkingManager&) = delete;

    // Replaces the base address (with its trailing "/") for requests created afterwards.
    void ConfigBaseUrl(const std::string& address) { _baseUrl = address; }
    const std::string& baseUrl() const { return _baseUrl; }
    // The owned login manager (hosts read its account counters).
    LoginManager& loginManager() const { return *_loginManager; }

    std::shared_ptr<INetworkingRequest> Get(const std::string& path) override;
    std::shared_ptr<INetworkingRequest> Head(const std::string& path) override;
    std::shared_ptr<INetworkingRequest> Post(const std::string& path) override;
    std::shared_ptr<INetworkingRequest> Put(const std::string& path) override;
    std::shared_ptr<INetworkingRequest> Delete(const std::string& path) override;

    engine::EventToken SubscribeOnLogout(Action action) override;
    void UnsubscribeOnLogout(engine::EventToken token) override;
    engine::EventToken SubscribeOnLogin(Action action) override;
    void UnsubscribeOnLogin(engine::EventToken token) override;
    engine::EventToken SubscribeOnLinkProvider(Action action) override;
    void UnsubscribeOnLinkProvider(engine::EventToken token) override;
    corvalin::AuthorizationType AuthorizationType() const override;
    std::shared_ptr<ProfileItem> Profile() const override;
    std::string Token() const override;
    engine::Promise<> Login() override;
    engine::Promise<> LinkProvider() override;
    engine::Promise<> Logout() override;

private:
    std::shared_ptr<INetworkingRequest> Create(const std::string& path, RequestMethod method);

    std::shared_ptr<IConfiguration> _configuration;
    std::shared_ptr<IRoutineExecutorService> _executor;
    std::string _baseUrl;
    std::shared_ptr<AuthApiProvider> _authApi;
    std::unique_ptr<LoginManager> _loginManager;
};

}  // namespace corvalin
