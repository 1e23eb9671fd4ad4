// How the browser window is asked to open an address. Any thread: a plain value (the predicate runs
// where the browser calls it, on the main thread).
#pragma once

#include <functional>
#include <string>

namespace corvalin {

struct BrowserComponentParams {
    // Load the address in a new tab instead of the active one.
    bool OpenInNewTab = false;
    // Cover the page with the loading plane until the page has loaded.
    bool ShowLoadingPlaneOnOpenUrl = false;
    // An address for which it answers true closes its tab and then the window; none by default.
    std::function<bool(const std::string& url)> CheckUrl;
};

}  // namespace corvalin
