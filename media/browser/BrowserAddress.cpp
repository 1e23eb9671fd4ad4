/*
 * Sorts addresses by their scheme alone. SchemeOf cuts out the scheme in lower case, and the two
 * gates compare it with short allow lists, while about:blank is matched as a whole string.
 * EngineMayLoad only answers yes or no, whereas FromOutside may also rewrite its text by putting a
 * scheme in front.
 */
#include "media/browser/BrowserAddress.h"

#include <algorithm>
#include <cctype>

namespace corvalin {

namespace {

bool IsBlank(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "about:blank";
}

bool IsWeb(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// "host:8080/path" names a host and port, not a scheme "host".
bool LooksLikeHostAndPort(const std::string& text, std::size_t colon) {
    // In "host:8080/path" the colon is at 4, the digits end at 9 and the '/' there accepts it.
    // "javascript:alert(1)" has no digit after its colon and fails.
    std::size_t end = colon + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end > colon + 1 && (end == text.size() || text[end] == '/' || text[end] == '?' || text[end] == '#');
}

}  // namespace

std::string BrowserAddress::SchemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // A colon further on is no scheme mark: "example.com/a:b" stops at the '/' and counts as
        // having no scheme.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool BrowserAddress::EngineMayLoad(const std::string& uri) {
    const std::string scheme = SchemeOf(uri);
    return IsWeb(scheme) || scheme == "data" || scheme == "blob" || IsBlank(uri);
}

std::optional<std::string> BrowserAddress::FromOutside(const std::string& text) {
    if (text.empty()) return text;
    if (IsBlank(text)) return text;
    const std::string scheme = SchemeOf(text);
    if (IsWeb(scheme)) return text;
    // A non-empty scheme implies a colon, so the find cannot fail here. "localhost:8080" parses as
    // scheme "localhost" and is rescued by its port.
    if (scheme.empty() || LooksLikeHostAndPort(text, text.find(':'))) return "http://" + text;
    return std::nullopt;
}

std::string BrowserAddress::WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace corvalin
