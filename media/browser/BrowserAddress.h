// Which addresses the browser lets through. The web engine may load http(s) pages, about:blank and
// the pages it makes itself (data: and blob:); an address that comes from outside the page (the
// window's Open, a bookmark, the address bar) loads only as http(s) or about:blank, one typed
// without a scheme getting "http://". Anything else (file:, content:, intent:, javascript:, ...)
// is refused: those would reach the phone's own files or start other apps from a web page.
// Pure functions of their argument; any thread.
#pragma once

#include <optional>
#include <string>

namespace corvalin {

class BrowserAddress {
public:
    // The engine's own question for a load it is about to make (the page's links, redirects and
    // popups included).
    static bool EngineMayLoad(const std::string& uri);
    // The address to load for one given from outside; none when it is refused (and nothing
    // should be loaded). An empty text stays empty.
    static std::optional<std::string> FromOutside(const std::string& text);
    // The address without its query and fragment, for labels and log lines (a query may carry a
    // provider's token).
    static std::string WithoutQuery(const std::string& url);
    // The lower-case scheme ("http"), or empty when the text has none.
    static std::string SchemeOf(const std::string& url);
};

}  // namespace corvalin
