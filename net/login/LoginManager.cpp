/*
 * A session token, from the store, from RegisterOrLogin or from linking a provider, goes to
 * LoadProfile, which stores it, fetches the profile and raises OnLogin. The type and the profile
 * change only after that fetch succeeds, so a failed load leaves their earlier values beside the
 * new token. The continuations capture `this`, so the manager must outlive a pending chain.
 */
#include "net/login/LoginManager.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/SecretMask.h"
#include "engine/store/SecretStore.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

// Every value read or written is made the masked secret of its key, so no log line can show it.
const std::string& LoginManager::TokenStorage::Token() const {
    // An unset optional means not read yet; a cached "" is a real answer, so a missing token does
    // not cause repeated store reads.
    if (!_token) {
        _token = engine::SecretStore::GetString(TOKEN_KEY, "");
        engine::SecretMask::Set(TOKEN_KEY, *_token);
    }
    return *_token;
}

void LoginManager::TokenStorage::SetToken(const std::string& token) {
    engine::SecretMask::Set(TOKEN_KEY, token);
    engine::SecretStore::SetString(TOKEN_KEY, token);
    // Must stay last: Login passes a reference to this cached string through LoadProfile, so
    // `token` may refer to it and dangles after the reset. The next Token() reads the store again.
    _token.reset();
}

std::string LoginManager::TokenStorage::CorvalinCredentials() const {
    std::string credentials = engine::SecretStore::GetString(CREDENTIALS_KEY, "");
    engine::SecretMask::Set(CREDENTIALS_KEY, credentials);
    return credentials;
}

void LoginManager::TokenStorage::SetCorvalinCredentials(const std::string& credentials) {
    engine::SecretMask::Set(CREDENTIALS_KEY, credentials);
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
    // Any failed load with the stored token, a network failure included, leads to one new login.
    // For a refused token with credentials stored: the token is cleared, the credentials give a
    // new one, and the profile is loaded again. A second failure is not retried.
    engine::Promise<> login =
        _tokenStorage.Token().empty()
            ? loginAgain()
            : LoadProfile(_tokenStorage.Token()).Catch([loginAgain](const std::exception_ptr&) { return loginAgain(); });
    return login.Catch([this](const std::exception_ptr& error) {
        std::string message = engine::Message(error);
        // Keeps the text before the first line break: "A: B\nmore" gives "A: B". Without a break,
        // find returns npos and substr keeps the whole message.
        _lastLoginFailure = engine::SecretMask::Apply(message.substr(0, message.find('\n')));
        ++_loginFailures;
        // Without the rethrow this handler would turn the failure into a resolved login.
        std::rethrow_exception(error);
    });
}

engine::Promise<std::string> LoginManager::RegisterOrLogin() {
    // Cleared before the request, so if it fails the next Login() comes straight here instead of
    // trying the old token.
    _tokenStorage.SetToken("");
    std::string credentials = _tokenStorage.CorvalinCredentials();
    if (credentials.empty()) {
        return _authApi->CorvalinRegisterUser().Then([this](const RegisterUserResponse& registered) {
            AppLog::d(TAG, "Registered a new device account.");
            ++_registrations;
            // Stored before the profile load, so if that load fails the next attempt logs in to
            // this account instead of registering another.
            _tokenStorage.SetCorvalinCredentials(registered.CorvalinCredentials);
            return registered.Token;
        });
    }
    return _authApi->CorvalinLoginUser(credentials).Then([this](const LoginUserResponse& loggedIn) {
        AppLog::d(TAG, "Logged in with the device account's credentials.");
        ++_credentialLogins;
        return loggedIn.Token;
    });
}

engine::Promise<> LoginManager::LoadProfile(const std::string& token) {
    // The profile request is not handed the token, so it is stored first.
    _tokenStorage.SetToken(token);
    return _authApi->RequestMyProfileWithProvider(PROVIDER).Then([this](const ProfileResponse& profile) {
        _authorizationType = profile.HasProvider ? corvalin::AuthorizationType::WithProvider
                                                 : corvalin::AuthorizationType::Anonimous;
        _profile = profile.ProfileItem;
        _onLogin.Invoke();
    });
}

// OnLogin is raised before OnLinkProvider, because the reload goes through LoadProfile. If linking
// succeeds but the reload fails, the new session token stays stored and OnLinkProvider is not
// raised.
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
    // The credentials must go as well as the token, or the Login() below would return to the same
    // account.
    _tokenStorage.DeleteAll();
    _profile = nullptr;
    _onLogout.Invoke();
    return Login();
}

}  // namespace corvalin
