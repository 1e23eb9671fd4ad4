// The login state of the device account. The app always runs under an account of the maker's API:
// on first start it registers an anonymous device account and keeps the account's credentials and
// the session token in the stored-settings store's sealed entries; later starts reuse the token and
// fall back to a credential login when the server refuses it. A Facebook login left by the Android
// side can be linked to the account. Reached by everyone else through ILoginManager (the networking
// manager forwards to the one it owns); lives for the whole run.
//
// The token and the credentials are secrets: they are kept sealed at rest and never reach a log
// line or an error text. Main thread only: every step runs as a promise continuation there.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "net/api/IAuthAPI.h"
#include "net/login/FacebookAuthorizationFlow.h"
#include "net/login/ILoginManager.h"

namespace corvalin {

class Navigation;

class LoginManager final : public ILoginManager {
public:
    CORVALIN_INTERFACES(LoginManager, ILoginManager);
    static constexpr const char* TAG = "LoginManager";
    static constexpr const char* PROVIDER = "facebook";

    // The token and the credentials in the store's sealed entries "TokenProd" and
    // "CorvalinCredentialsProd". The token is read once and kept until the next write. Each value
    // read or written becomes the masked secret (engine::SecretMask) of its key, so the log facades
    // mask the current token and credentials wherever they appear.
    class TokenStorage {
    public:
        static constexpr const char* TOKEN_KEY = "TokenProd";
        static constexpr const char* CREDENTIALS_KEY = "CorvalinCredentialsProd";

        const std::string& Token() const;
        void SetToken(const std::string& token);
        // Read from the store each time.
        std::string CorvalinCredentials() const;
        void SetCorvalinCredentials(const std::string& credentials);
        // Writes "" to both.
        void DeleteAll();

    private:
        mutable std::optional<std::string> _token;
    };

    LoginManager(std::shared_ptr<IAuthAPI> authApi, std::shared_ptr<Navigation> navigation);

    engine::EventToken SubscribeOnLogout(Action action) override { return _onLogout.Add(std::move(action)); }
    void UnsubscribeOnLogout(engine::EventToken token) override { _onLogout.Remove(token); }
    engine::EventToken SubscribeOnLogin(Action action) override { return _onLogin.Add(std::move(action)); }
    void UnsubscribeOnLogin(engine::EventToken token) override { _onLogin.Remove(token); }
    engine::EventToken SubscribeOnLinkProvider(Action action) override { return _onLinkProvider.Add(std::move(action)); }
    void UnsubscribeOnLinkProvider(engine::EventToken token) override { _onLinkProvider.Remove(token); }

    corvalin::AuthorizationType AuthorizationType() const override { return _authorizationType; }
    std::shared_ptr<ProfileItem> Profile() const override { return _profile; }
    std::string Token() const override { return _tokenStorage.Token(); }

    // With a stored token: the profile load, and on any failure a new login (registration or
    // credential login) and a profile load with the new token. Without one: the new login at once.
    // Rejects with the failure of the last step.
    engine::Promise<> Login() override;
    // The Android side's Facebook token, linked to the account, then the profile reloaded and
    // OnLinkProvider raised. A failure is written to the engine's log; the promise always resolves.
    engine::Promise<> LinkProvider() override;
    // Clears the provider token, the type, the stored token and credentials and the profile, raises
    // OnLogout, then logs a new anonymous device account in (Login()).
    engine::Promise<> Logout() override;

    FacebookAuthorizationFlow& authorizationFlow() { return _authorizationFlow; }

    // For hosts that show the account as it changes: the device accounts this manager registered,
    // its credential logins, its rejected Login calls and the first line of the last rejection's
    // message ("CODE: ERROR" for a refused or unsent request), secrets masked.
    int registrations() const { return _registrations; }
    int credentialLogins() const { return _credentialLogins; }
    int loginFailures() const { return _loginFailures; }
    const std::string& lastLoginFailure() const { return _lastLoginFailure; }

private:
    // Clears the token, then registers (no credentials stored) or logs in with the credentials;
    // yields the new session token.
    engine::Promise<std::string> RegisterOrLogin();
    // Stores the token, loads the own profile, sets the type and the profile, raises OnLogin.
    engine::Promise<> LoadProfile(const std::string& token);

    std::shared_ptr<IAuthAPI> _authApi;
    TokenStorage _tokenStorage;
    FacebookAuthorizationFlow _authorizationFlow;
    corvalin::AuthorizationType _authorizationType = corvalin::AuthorizationType::Offline;
    std::shared_ptr<ProfileItem> _profile;
    engine::Event<> _onLogout;
    engine::Event<> _onLogin;
    engine::Event<> _onLinkProvider;
    int _registrations = 0;
    int _credentialLogins = 0;
    int _loginFailures = 0;
    std::string _lastLoginFailure;
};

}  // namespace corvalin
