/*
 * Login answers from the token already in the store, so its promise is settled before it is
 * returned. AuthWithBrowser is a separate route: it opens the login page and gives the browser an
 * address check tied to the promise it returns, which stays pending until a visited address
 * passes.
 */
#include "net/login/FacebookAuthorizationFlow.h"

#include "core/config/ServiceAddresses.h"
#include "core/util/Tools.h"
#include "engine/kernel/Exceptions.h"
#include "media/browser/BrowserComponentParams.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

// Plain joining: neither path starts with a slash, so the separator has to come from the end of
// ApiBase.
std::string FacebookAuthorizationFlow::LoginPageUrl() { return ServiceAddresses::ApiBase + LOGIN_PAGE_PATH; }
std::string FacebookAuthorizationFlow::ResultUrl() { return ServiceAddresses::ApiBase + RESULT_PATH; }

engine::Promise<std::string> FacebookAuthorizationFlow::Login() {
    std::string token;
    // A throwing store read becomes a rejection, so callers handle each failure in their Catch.
    try {
        token = _tokenGetter.GetProviderToken();
    } catch (...) {
        return engine::Promise<std::string>::Rejected(std::current_exception());
    }
    if (token.empty()) return engine::Promise<std::string>::Rejected(engine::Exception(EMPTY_TOKEN_MESSAGE));
    return engine::Promise<std::string>::Resolved(token);
}

bool FacebookAuthorizationFlow::CheckResultUrl(const std::string& url, const engine::Promise<std::string>& promise) {
    // Searching from position 0 makes this a prefix test. The result address followed by
    // "?fbtoken=abc" yields "abc"; the login page does not match, although its query has
    // "fbtoken_only".
    if (url.empty() || url.rfind(ResultUrl(), 0) != 0) return false;
    auto parameters = Tools::GetQueryParameters(url);
    auto token = parameters.find("fbtoken");
    if (token == parameters.end() || token->second.empty()) return false;
    if (promise.IsPending()) promise.Resolve(token->second);
    return true;
}

engine::Promise<std::string> FacebookAuthorizationFlow::AuthWithBrowser() {
    if (!_navigation) {
        return engine::Promise<std::string>::Rejected(engine::InvalidOperationException("No navigator to open the browser."));
    }
    engine::Promise<std::string> promise;
    BrowserComponentParams browserParams;
    browserParams.OpenInNewTab = true;
    browserParams.ShowLoadingPlaneOnOpenUrl = false;
    // The check captures the promise and not `this`, so it does not depend on the flow staying
    // alive.
    browserParams.CheckUrl = [promise](const std::string& url) { return CheckResultUrl(url, promise); };
    _navigation->OpenBrowserWindow(LoginPageUrl(), std::move(browserParams));
    return promise;
}

}  // namespace corvalin
