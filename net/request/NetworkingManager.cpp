/*
 * Creates API requests and answers login questions by forwarding them to the login manager it
 * owns. The constructor wires a loop: the account client is given this manager, and the login
 * manager is built on that client. The five HTTP verb methods go through Create, which hands each
 * request a raw pointer back to this manager as the source of its token.
 */
#include "net/request/NetworkingManager.h"

#include "core/config/ServiceAddresses.h"
#include "engine/kernel/MainThread.h"
#include "net/api/AuthApiProvider.h"
#include "net/login/LoginManager.h"
#include "net/request/NetworkingRequest2.h"

namespace corvalin {

NetworkingManager::NetworkingManager(std::shared_ptr<IConfiguration> configuration,
                                     std::shared_ptr<IRoutineExecutorService> executor,
                                     std::shared_ptr<Navigation> navigation)
    : _configuration(std::move(configuration)), _executor(std::move(executor)), _baseUrl(ServiceAddresses::ApiBase) {
    ENGINE_ASSERT(_configuration && _executor, "the networking manager needs its configuration and executor");
    // The account client refers back to this manager without owning it: the manager owns the client.
    std::shared_ptr<INetworkingManager> self(std::shared_ptr<INetworkingManager>(), this);
    // The client comes first because the login manager is built on it. Until both exist
    // _loginManager is null, so the client's constructor must not call the forwarding methods. The
    // use count of self is 0: it keeps nothing alive, and a weak_ptr made from it would count as
    // expired.
    _authApi = std::make_shared<AuthApiProvider>(self);
    _loginManager = std::make_unique<LoginManager>(_authApi, std::move(navigation));
}

// Defined here, where LoginManager is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
NetworkingManager::~NetworkingManager() = default;

std::shared_ptr<INetworkingRequest> NetworkingManager::Create(const std::string& path, RequestMethod method) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The base address is copied in now, but the token is asked for only when the request is
    // performed, so a login in between is still picked up.
    return std::make_shared<NetworkingRequest2>(_baseUrl + path, method, _executor, this, _configuration);
}

std::shared_ptr<INetworkingRequest> NetworkingManager::Get(const std::string& path) {
    return Create(path, RequestMethod::GET);
}
std::shared_ptr<INetworkingRequest> NetworkingManager::Head(const std::string& path) {
    return Create(path, RequestMethod::HEAD);
}
std::shared_ptr<INetworkingRequest> NetworkingManager::Post(const std::string& path) {
    return Create(path, RequestMethod::POST);
}
std::shared_ptr<INetworkingRequest> NetworkingManager::Put(const std::string& path) {
    return Create(path, RequestMethod::PUT);
}
std::shared_ptr<INetworkingRequest> NetworkingManager::Delete(const std::string& path) {
    return Create(path, RequestMethod::DELETE);
}

// The event token belongs to the login manager's subscription and goes back through the matching
// unsubscribe method.
engine::EventToken NetworkingManager::SubscribeOnLogout(Action action) {
    return _loginManager->SubscribeOnLogout(std::move(action));
}
void NetworkingManager::UnsubscribeOnLogout(engine::EventToken token) { _loginManager->UnsubscribeOnLogout(token); }
engine::EventToken NetworkingManager::SubscribeOnLogin(Action action) {
    return _loginManager->SubscribeOnLogin(std::move(action));
}
void NetworkingManager::UnsubscribeOnLogin(engine::EventToken token) { _loginManager->UnsubscribeOnLogin(token); }
engine::EventToken NetworkingManager::SubscribeOnLinkProvider(Action action) {
    return _loginManager->SubscribeOnLinkProvider(std::move(action));
}
void NetworkingManager::UnsubscribeOnLinkProvider(engine::EventToken token) {
    _loginManager->UnsubscribeOnLinkProvider(token);
}
corvalin::AuthorizationType NetworkingManager::AuthorizationType() const { return _loginManager->AuthorizationType(); }
std::shared_ptr<ProfileItem> NetworkingManager::Profile() const { return _loginManager->Profile(); }
std::string NetworkingManager::Token() const { return _loginManager->Token(); }
engine::Promise<> NetworkingManager::Login() { return _loginManager->Login(); }
engine::Promise<> NetworkingManager::LinkProvider() { return _loginManager->LinkProvider(); }
engine::Promise<> NetworkingManager::Logout() { return _loginManager->Logout(); }

}  // namespace corvalin
