// The Facebook side of the login: the token left by a Facebook login on the Android side, or (a form
// nothing in the app uses) the maker's Facebook login page in the browser window, whose result
// address carries the token in its "fbtoken" query parameter. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "net/login/AndroidTokenGetter.h"
#include "net/login/IAuthorizationFlow.h"

namespace corvalin {

class Navigation;

class FacebookAuthorizationFlow final : public IAuthorizationFlow {
public:
    static constexpr const char* PROVIDER = "facebook";
    // On the API base address.
    static constexpr const char* LOGIN_PAGE_PATH = "v2/auth/facebook?fbtoken_only=1";
    static constexpr const char* RESULT_PATH = "v2/auth/result";
    static constexpr const char* EMPTY_TOKEN_MESSAGE = "Facebook token is empty";

    explicit FacebookAuthorizationFlow(std::shared_ptr<Navigation> navigation)
        : _navigation(std::move(navigation)), _tokenGetter(PROVIDER) {}

    // The token from the Android side; rejects with "Facebook token is empty" when there is none,
    // or with the store's failure.
    engine::Promise<std::string> Login() override;
    void Logout() override { _tokenGetter.ClearToken(); }

    // Opens the browser window at the login page in a new tab, without the loading plane; resolves
    // with the token once the browser reaches a result address (the browser then closes the tab).
    engine::Promise<std::string> AuthWithBrowser();
    // The browser's address check: true, resolving `promise` with the token unless it is settled
    // already, for an address that begins with the result address and has a non-empty "fbtoken".
    static bool CheckResultUrl(const std::string& url, const engine::Promise<std::string>& promise);

    static std::string LoginPageUrl();
    static std::string ResultUrl();

private:
    std::shared_ptr<Navigation> _navigation;
    AndroidTokenGetter _tokenGetter;
};

}  // namespace corvalin
