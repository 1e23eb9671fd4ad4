/*
 * Runs a login as one task on the object's own thread: it fetches the login page, checks that the
 * final address is the result page under the API root, cuts the token out of that address's query
 * and stores it. Each return in Run goes through Finish, which records an error text or, on
 * success, an empty one. Callers queue a login with LogIn, wait with WaitForResult and read
 * lastError; the error text is shared between threads under _lock.
 */
#include "android/facebook/FacebookLogin.h"

#include "engine/kernel/Exceptions.h"
#include "engine/net/SyncHttpClient.h"
#include "engine/store/SecretStore.h"

namespace android_side {
namespace {

// The value of `name` in the address's query ("" when absent), as the app's reader takes it: from
// after the first "?" up to the fragment, pairs split at "&", no decoding.
std::string QueryValue(const std::string& url, const std::string& name) {
    std::size_t start = url.find('?');
    if (start == std::string::npos) return {};
    std::size_t hash = url.rfind('#');
    std::size_t stop = (hash == std::string::npos || hash < start) ? url.size() : hash;
    std::string query = url.substr(start + 1, stop - start - 1);
    std::size_t at = 0;
    // With `<=` a query ending in "&" gets one more turn on an empty pair, which has no "=" and is
    // passed over.
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        std::string pair = query.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::size_t equals = pair.find('=');
        // The first match wins, and the value keeps later "=" signs: "a=b=c" read for "a" gives
        // "b=c".
        if (equals != std::string::npos && pair.substr(0, equals) == name) return pair.substr(equals + 1);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

}  // namespace

void FacebookLogin::LogIn() {
    _thread.Post([this] { Run(); });
}

bool FacebookLogin::WaitForResult() {
    _thread.WaitIdle();
    std::lock_guard<std::mutex> guard(_lock);
    return _lastError.empty();
}

std::string FacebookLogin::lastError() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _lastError;
}

void FacebookLogin::Run() {
    engine::SyncHttpRequest request;
    request.url = _apiBase + LOGIN_PAGE_PATH;
    engine::SyncHttpResponse page;
    try {
        page = engine::SyncHttpClient::Send(request);
    } catch (const engine::Exception& refused) {
        return Finish("The login page cannot be opened: " + refused.Message());
    }
    if (!page.received) return Finish("The login page did not answer: " + page.error);
    if (page.status != 200) return Finish("The login page answered " + std::to_string(page.status) + ".");
    // The address is never shown: it carries the token.
    if (page.url.rfind(_apiBase + RESULT_PATH, 0) != 0) return Finish("The login did not reach its result page.");
    std::string token = QueryValue(page.url, "fbtoken");
    if (token.empty()) return Finish("The result page carries no token.");
    engine::SecretStore::SetString(TOKEN_KEY, token);
    // WaitForResult takes the empty text as success, so it is set only once the token is stored.
    Finish("");
}

void FacebookLogin::Finish(std::string error) {
    std::lock_guard<std::mutex> guard(_lock);
    _lastError = std::move(error);
}

}  // namespace android_side
