// The app's window navigator, as far as the login layer needs it: opening the browser window at an
// address. Stands in until the navigator with its window registry and stack is built; until then
// it opens nothing. Main thread only.
#pragma once

#include <string>

#include "media/browser/BrowserComponentParams.h"

namespace corvalin {

class Navigation {
public:
    Navigation() = default;
    virtual ~Navigation() = default;

    void OpenBrowserWindow(const std::string& url, BrowserComponentParams browserParams);
};

}  // namespace corvalin
