#include "net/login/LoginManager.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/store/SecretStore.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

const std::string& LoginManager::TokenStorage::Token() const {
    if (!_token) _token = engine::SecretStore::GetString(TOKEN_KEY, "");
    return *_token;
}

void LoginManager::TokenStorage::SetToken(const std::string& token) {
    engine::SecretStore::SetString(TOKEN_KEY, token);
    _token.reset();
}

std::string LoginManager::TokenStorage::CorvalinCredentials() const {
    return engine::SecretStore::GetString(CREDENTIALS_KEY, "");
}

void LoginManager::TokenStorage::SetCorvalinCredentials(const std::string& credentials) {
    engine::SecretStore::SetString(CREDENTIALS_KEY, credentials);
}

void LoginManager::TokenStorage::DeleteAll() {
    SetToken("");
    SetCorvalinCredentials("");
}

LoginManager::LoginManager(std::shared_ptr<IAuthAPI> authApi, std::shared_ptr<Navigation> navigation)
    : _authApi(std::move(authApi)), _authorizationFlow(std::move(navigation)) {
    ENGINE_ASSERT(_authApi != nullptr, "the login manager needs the account client");
}

engine::Promise<> LoginManager::Login() {
    ENGINE_ASSERT_MAIN_THREAD();
    auto loginAgain = [this] {
        return RegisterOrLogin().Then([this](const std::string& token) { return LoadProfile(token); });
    };
    if (_tokenStorage.Token().empty()) return loginAgain();
    return LoadProfile(_tokenStorage.Token()).Catch([loginAgain](const std::exception_ptr&) { return loginAgain(); });
}

engine::Promise<std::string> LoginManager::RegisterOrLogin() {
    _tokenStorage.SetToken("");
    std::string credentials = _tokenStorage.CorvalinCredentials();
    if (credentials.empty()) {
        return _authApi->CorvalinRegisterUser().Then([this](const RegisterUserResponse& registered) {
            AppLog::d(TAG, "Registered a new device account.");
            _tokenStorage.SetCorvalinCredentials(registered.CorvalinCredentials);
            return registered.Token;
        });
    }
    return _authApi->CorvalinLoginUser(credentials).Then([](const LoginUserResponse& loggedIn) {
        AppLog::d(TAG, "Logged in with the device account's credentials.");
        return loggedIn.Token;
    });
}

engine::Promise<> LoginManager::LoadProfile(const std::string& token) {
    _tokenStorage.SetToken(token);
    return _authApi->RequestMyProfileWithProvider(PROVIDER).Then([this](const ProfileResponse& profile) {
        _authorizationType = profile.HasProvider ? corvalin::AuthorizationType::WithProvider
                                                 : corvalin::AuthorizationType::Anonimous;
        _profile = profile.ProfileItem;
        _onLogin.Invoke();
    });
}

engine::Promise<> LoginManager::LinkProvider() {
    ENGINE_ASSERT_MAIN_THREAD();
    return _authorizationFlow.Login()
        .Then([this](const std::string& providerToken) { return _authApi->LinkFacebookUser(providerToken); })
        .Then([this](const std::string& sessionToken) { return LoadProfile(sessionToken); })
        .Then([this] { _onLinkProvider.Invoke(); })
        .Catch([](const std::exception_ptr& error) {
            engine::Debug::Log("LinkProvider Exception: " + engine::Message(error));
        });
}

engine::Promise<> LoginManager::Logout() {
    ENGINE_ASSERT_MAIN_THREAD();
    _authorizationFlow.Logout();
    _authorizationType = corvalin::AuthorizationType::Offline;
    _tokenStorage.DeleteAll();
    _profile = nullptr;
    _onLogout.Invoke();
    return Login();
}

}  // namespace corvalin
