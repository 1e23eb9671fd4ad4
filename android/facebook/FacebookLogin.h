// Stand-in of the phone's Facebook login (the Android side's own activity, which the app never
// calls): on its own thread it opens the maker's Facebook login page, follows the page on to its
// result address and keeps the "fbtoken" parameter of that address under "facebook_token" in the
// sealed store, where the app's token getter finds it. The token is a secret: it never reaches a
// log line or an error text.
// Threads: LogIn, WaitForResult and lastError from any thread; the login runs on the stand-in's
// thread, which stops with the object.
#pragma once

#include <mutex>
#include <string>

#include "android/support/JavaThread.h"

namespace android_side {

class FacebookLogin {
public:
    static constexpr const char* TOKEN_KEY = "facebook_token";
    // On the API base address.
    static constexpr const char* LOGIN_PAGE_PATH = "v2/auth/facebook?fbtoken_only=1";
    static constexpr const char* RESULT_PATH = "v2/auth/result";

    // `apiBase`: the maker's API root, ending in "/".
    explicit FacebookLogin(std::string apiBase) : _apiBase(std::move(apiBase)) {}

    // Starts one login; returns at once.
    void LogIn();
    // Test and host hook: blocks until every login started so far has ended; true when the last
    // one stored a token.
    bool WaitForResult();
    // Why the last login stored no token ("" when it did, or before any login).
    std::string lastError() const;

private:
    void Run();
    void Finish(std::string error);

    std::string _apiBase;
    mutable std::mutex _lock;  // guards _lastError
    std::string _lastError;
    JavaThread _thread{"FacebookLogin"};  // last: stopped first, before the fields its task uses
};

}  // namespace android_side
