/*
 * Turns an address, or HTML given for it, into a page of touchable rows. Load picks the source
 * (preset text, blank page, or a fetch from this machine) and ends in FromHtml or ErrorPage.
 * FromHtml walks the document once, tag by tag, using ReadTag and SkipTo to move its index, and
 * stacks a row for each usable link and text field. The address helpers decide what a link points
 * to and whether an address may be fetched. They work on text alone, without looking up names.
 */
#include "android/browser/WebPage.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/kernel/Exceptions.h"
#include "engine/net/SyncHttpClient.h"

namespace android_side {

namespace {

// Changes bytes in place and never adds or removes one, so an index found in the lowered copy also
// fits the original; FromHtml and SkipTo depend on that. The unsigned char parameter keeps bytes
// above 0x7F from reaching std::tolower as negative values, which is undefined behaviour.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The prefix must already be lower case, since only the text is lowered. A text shorter than the
// prefix simply compares unequal.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return Lower(text.substr(0, prefix.size())) == prefix;
}

// Picks the shortest UTF-8 form for the code point: 0xE9 takes the two-byte branch and becomes C3
// A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    // Zero, surrogates and values past the Unicode range have no valid encoding here, so they
    // become the replacement character U+FFFD.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The common entities and numeric references; anything else stays as written.
std::string DecodeEntities(const std::string& text) {
    static const std::map<std::string, std::string> named = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                             {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        // The semicolon must come within ten characters of the ampersand; otherwise the ampersand
        // is ordinary text. "&#x1F600;" has it at distance 8 and passes.
        if (end == std::string::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        std::string name = text.substr(i + 1, end - i - 1);
        // Names are matched with their case, so "&AMP;" stays as written.
        if (auto found = named.find(name); found != named.end()) {
            out += found->second;
        } else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string digits = name.substr(hex ? 2 : 1);
            if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                    return hex ? std::isxdigit(c) : std::isdigit(c);
                })) {
                // Only the ampersand is copied; the characters after it go through the loop as
                // usual, so a real reference further on is still found.
                out += text[i];
                continue;
            }
            // Seven digits at most are converted, so even the largest hex value, 0xFFFFFFF, fits
            // in 32 bits and std::stoul cannot go out of range.
            AppendUtf8(out, static_cast<std::uint32_t>(std::stoul(digits.substr(0, 7), nullptr, hex ? 16 : 10)));
        } else {
            out += text[i];
            continue;
        }
        // Jumps to the semicolon, and the loop's increment passes it. Decoded text is not scanned
        // again, so "&amp;lt;" gives "&lt;" and not "<".
        i = end;
    }
    return out;
}

// A run of white space is only remembered, and written as one space when another character
// follows. That drops it at both ends: "  a \n b " becomes "a b".
std::string CollapseSpace(const std::string& text) {
    std::string out;
    bool space = false;
    for (unsigned char c : text) {
        if (std::isspace(c)) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += static_cast<char>(c);
    }
    return out;
}

struct Tag {
    std::string name;  // lower case; "/a" for an end tag
    std::map<std::string, std::string> attributes;
};

// Reads the tag that starts at html[at] == '<'; returns the index after its '>'.
std::size_t ReadTag(const std::string& html, std::size_t at, Tag& tag) {
    // Each pass of the loop below moves i forward, and i never goes beyond html.size(), so broken
    // markup still ends the scan.
    std::size_t i = at + 1;
    auto skipSpace = [&] {
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i]))) ++i;
    };
    // A slash ends a word unless it is the first character: "</a>" yields "/a", while "<br/>"
    // yields "br".
    auto word = [&] {
        std::size_t start = i;
        while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>' &&
               html[i] != '=' && !(html[i] == '/' && i > start)) {
            ++i;
        }
        return Lower(html.substr(start, i - start));
    };
    tag.name = word();
    while (true) {
        skipSpace();
        if (i >= html.size()) return i;
        if (html[i] == '>') return i + 1;
        if (html[i] == '/') {
            ++i;
            continue;
        }
        std::string name = word();
        skipSpace();
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            skipSpace();
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                char quote = html[i++];
                std::size_t end = html.find(quote, i);
                // A quote that is never closed takes the rest of the document as the value; the
                // min below then keeps i from passing the end.
                if (end == std::string::npos) end = html.size();
                value = html.substr(i, end - i);
                i = std::min(end + 1, html.size());
            } else {
                // Without quotes a slash belongs to the value, so href=/a/b is read whole.
                std::size_t start = i;
                while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '>') ++i;
                value = html.substr(start, i - start);
            }
        }
        // emplace keeps the first value when an attribute is repeated. A stray "=" gives an empty
        // name, and its value is read but dropped.
        if (!name.empty()) tag.attributes.emplace(name, DecodeEntities(value));
    }
}

// The index just past the end tag `</name>` at or after `from` (case-insensitive); where it starts
// goes to `endStart`.
std::size_t SkipTo(const std::string& html, const std::string& lowered, std::size_t from, const std::string& name,
                   std::size_t& endStart) {
    // The name must be lower case, because the search runs on the lowered copy.
    endStart = lowered.find("</" + name, from);
    if (endStart == std::string::npos) {
        // With no end tag the element reaches to the end of the document, and the caller's scan
        // stops there.
        endStart = html.size();
        return html.size();
    }
    std::size_t close = html.find('>', endStart);
    return close == std::string::npos ? html.size() : close + 1;
}

// A missing attribute and an empty one both give an empty string.
std::string Attribute(const Tag& tag, const std::string& name) {
    auto found = tag.attributes.find(name);
    return found == tag.attributes.end() ? std::string() : found->second;
}

// An input with no type, or with one not listed here, counts as a text field. The end tag
// "/textarea" does not match, so a textarea makes one row.
bool IsTextField(const Tag& tag) {
    if (tag.name == "textarea") return true;
    if (tag.name != "input") return false;
    std::string type = Lower(Attribute(tag, "type"));
    return type != "hidden" && type != "submit" && type != "button" && type != "checkbox" && type != "radio" &&
           type != "image" && type != "reset" && type != "file";
}

// Returns the scheme in lower case, or empty when a character that cannot be in a scheme comes
// before the first colon, as in "/a:b". A host with a port looks like a scheme too:
// "localhost:8080" gives "localhost".
std::string SchemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = url[i];
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lower(url.substr(0, colon));
}

// "scheme://authority" of an absolute http(s) address; empty otherwise.
std::string Origin(const std::string& url) {
    std::size_t start = url.find("://");
    if (start == std::string::npos) return {};
    std::size_t end = url.find_first_of("/?#", start + 3);
    return url.substr(0, end == std::string::npos ? url.size() : end);
}

}  // namespace

// Rows include their top and exclude their bottom, so 39.9 hits the first row and 40 the second.
// The pointer refers into regions and is valid only while that vector is unchanged.
const PageRegion* WebPage::RegionAt(float pageY) const {
    for (const PageRegion& region : regions) {
        if (pageY >= static_cast<float>(region.top) && pageY < static_cast<float>(region.bottom)) return &region;
    }
    return nullptr;
}

bool WebPage::IsInsecure() const { return SchemeOf(url) == "http"; }

WebPage WebPage::FromHtml(const std::string& url, const std::string& html, std::int32_t viewportHeight) {
    WebPage page;
    page.url = url;
    page.loaded = true;
    // Searches use this copy, while titles and attribute values are cut from the original to keep
    // their case.
    const std::string lowered = Lower(html);
    std::int32_t fields = 0;
    for (std::size_t i = lowered.find('<'); i != std::string::npos; i = lowered.find('<', i)) {
        // Comments are skipped whole, so a link inside one makes no row.
        if (lowered.compare(i, 4, "<!--") == 0) {
            std::size_t end = lowered.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        Tag tag;
        // The index moves past the tag before anything is decided, so a skipped tag cannot be read
        // again.
        i = ReadTag(html, i, tag);
        std::size_t endStart = 0;
        // Script and style text may contain "<" that starts no tag, so the scan resumes after the
        // end tag.
        if (tag.name == "script" || tag.name == "style") {
            i = SkipTo(html, lowered, i, tag.name, endStart);
        } else if (tag.name == "title" && page.title.empty()) {
            std::size_t textStart = i;
            i = SkipTo(html, lowered, i, "title", endStart);
            // Entities are decoded first, so a line break written as "&#10;" is collapsed as well.
            // A title that comes out empty lets a later title element supply the text.
            page.title = CollapseSpace(DecodeEntities(html.substr(textStart, endStart - textStart)));
        } else if (tag.name == "a") {
            std::string target = web_address::Resolve(url, Attribute(tag, "href"));
            // A link that leads nowhere takes no row, so the rows after it move up.
            if (target.empty()) continue;
            // The number of rows so far gives the position: with two rows present, the third spans
            // 80 to 120.
            std::int32_t top = static_cast<std::int32_t>(page.regions.size()) * ROW_HEIGHT;
            page.regions.push_back(
                {PageRegion::Kind::Link, top, top + ROW_HEIGHT, target, Lower(Attribute(tag, "target")) == "_blank"});
        } else if (IsTextField(tag)) {
            std::string name = Attribute(tag, "name");
            if (name.empty()) name = Attribute(tag, "id");
            // The counter includes named fields, so an unnamed field after two named ones is
            // called "field2".
            if (name.empty()) name = "field" + std::to_string(fields);
            ++fields;
            std::int32_t top = static_cast<std::int32_t>(page.regions.size()) * ROW_HEIGHT;
            page.regions.push_back({PageRegion::Kind::Field, top, top + ROW_HEIGHT, name, false});
        }
    }
    if (page.title.empty()) page.title = url;
    page.contentHeight = std::max(viewportHeight, static_cast<std::int32_t>(page.regions.size()) * ROW_HEIGHT);
    return page;
}

// loaded keeps its default of false, which marks the page as an error page; it has no regions to
// touch.
WebPage WebPage::ErrorPage(const std::string& url, std::int32_t viewportHeight) {
    WebPage page;
    page.url = url;
    page.title = ERROR_TITLE;
    page.contentHeight = viewportHeight;
    return page;
}

WebPage WebPage::Load(const std::string& url, const std::optional<std::string>& presetHtml,
                      std::int32_t viewportHeight, const std::function<void(const std::string&)>& beforeFetch) {
    // A preset document wins for every address, remote ones included, and even when it is empty.
    if (presetHtml) return FromHtml(url, *presetHtml, viewportHeight);
    if (Lower(url) == "about:blank") return FromHtml(url, "", viewportHeight);
    if (!web_address::IsLoopback(url)) return ErrorPage(url, viewportHeight);
    engine::SyncHttpRequest request;
    // The fragment is not part of an HTTP request; the page itself keeps it.
    request.url = web_address::WithoutFragment(url);
    engine::SyncHttpResponse response;
    if (beforeFetch) beforeFetch(request.url);
    try {
        response = engine::SyncHttpClient::Send(request);
    } catch (const engine::Exception&) {
        return ErrorPage(url, viewportHeight);  // an address the client refuses
    }
    // A server's own error page (404, 500) is still a page; only a missing reply is an error page.
    if (!response.received) return ErrorPage(url, viewportHeight);
    // A redirect leads to the address it reached, which must be on this machine too.
    const std::string reached = response.url.empty() ? url : response.url;
    // The error page carries the address that was reached, not the one asked for, and the body is
    // dropped.
    if (reached != request.url && !web_address::IsLoopback(reached)) return ErrorPage(reached, viewportHeight);
    return FromHtml(reached == request.url ? url : reached, response.body, viewportHeight);
}

namespace web_address {

std::string FixUp(const std::string& typed) {
    if (!SchemeOf(typed).empty() && typed.find("://") != std::string::npos) return typed;
    if (StartsWithNoCase(typed, "about:") || StartsWithNoCase(typed, "data:") ||
        StartsWithNoCase(typed, "javascript:") || StartsWithNoCase(typed, "mailto:")) {
        return typed;
    }
    return "http://" + typed;
}

std::string Resolve(const std::string& base, const std::string& href) {
    std::string link = CollapseSpace(href);
    if (link.empty() || link[0] == '#') return {};
    std::string scheme = SchemeOf(link);
    // Absolute links are kept only for http and https; others, such as mailto:, give an empty
    // result.
    if (!scheme.empty()) return scheme == "http" || scheme == "https" ? link : std::string();
    std::string origin = Origin(base);
    if (origin.empty()) return {};
    if (link.rfind("//", 0) == 0) return SchemeOf(base) + ":" + link;
    if (link[0] == '/') return origin + link;
    std::string path = WithoutFragment(base).substr(origin.size());
    path = path.substr(0, path.find('?'));
    std::size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    if (link[0] == '?') return origin + path + link;
    return origin + directory + link;
}

bool IsLoopback(const std::string& url) {
    std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") return false;
    std::string origin = Origin(url);
    std::string authority = origin.substr(origin.find("://") + 3);
    if (std::size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        // An IPv6 host contains colons, so it is cut at its bracket instead. With no closing
        // bracket, npos + 1 is 0, the host is empty and the answer is false.
        host = authority.substr(0, authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    host = Lower(host);
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

std::string WithoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

}  // namespace web_address

}  // namespace android_side
