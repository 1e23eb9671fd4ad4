// Where a click on a row of the profile's tabs leads: the browser at an article's address from a
// reply. Such addresses come from the server, so only http and https open; anything else
// ("javascript:", "file:", "intent:" ...) is refused and logged. Main thread only.
#pragma once

#include <string>

namespace corvalin {

class Navigation;

class ProfileSectionLinks {
public:
    // The browser at `url` in the active tab, with the loading plane while it opens and no address
    // check of the browser's own. Answers whether it opened; a refusal is one error line under `tag`.
    static bool OpenArticle(Navigation& navigation, const std::string& url, const char* tag);
};

}  // namespace corvalin
