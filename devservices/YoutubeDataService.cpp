/*
 * Serves list routes from JSON fixtures, with the quota and key checks in one wrapper and the
 * paging in SendPage. A route loads its fixture, picks the items the query names and hands them to
 * SendPage, which checks the paging parameters before it builds a reply. PageToken and PageOffset
 * are inverses, so a token given out in one reply needs no record on the server. Field selection
 * runs last, over the finished reply, and can therefore drop the paging tokens too.
 */
#include "devservices/YoutubeDataService.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "devservices/DevServer.h"

namespace devservices {
namespace {

using json = nlohmann::json;

// What "fields" names: the whole member, or some of its own members (applied to each element of
// an array).
struct Selection {
    // Set on the last name of a path. It wins over members: "items,items/id" keeps the whole of
    // items.
    bool whole = false;
    std::map<std::string, Selection> members;
};

void SkipBlanks(const std::string& text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
}

// Moves `at` past the name and the blanks on both sides of it, so callers can test the next
// delimiter directly.
bool ParseName(const std::string& text, std::size_t& at, std::string& name) {
    SkipBlanks(text, at);
    std::size_t begin = at;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')) ++at;
    name = text.substr(begin, at - begin);
    SkipBlanks(text, at);
    return !name.empty();
}

// fields := field ("," field)*;  field := name ("/" name)* ["(" fields ")"]
bool ParseFields(const std::string& text, std::size_t& at, Selection& into, int depth) {
    // Depth counts open parentheses, not slashes; a ninth nested one is refused, which bounds the
    // recursion.
    if (depth > 8) return false;
    for (;;) {
        std::string name;
        if (!ParseName(text, at, name)) return false;
        // An existing entry is reused, so "items/id,items/snippet" merges into one node for items
        // with two members.
        Selection* node = &into.members[name];
        while (at < text.size() && text[at] == '/') {
            ++at;
            if (!ParseName(text, at, name)) return false;
            node = &node->members[name];
        }
        if (at < text.size() && text[at] == '(') {
            ++at;
            if (!ParseFields(text, at, *node, depth + 1)) return false;
            if (at >= text.size() || text[at] != ')') return false;
            ++at;
            SkipBlanks(text, at);
        } else {
            node->whole = true;
        }
        // A ")" is left unread: a nested call leaves it for its caller, and at the top level
        // SendPage sees that text remains and refuses the selection.
        if (at >= text.size() || text[at] != ',') return true;
        ++at;
    }
}

// Walks value and selection together. With "items(id,snippet/title)" each element of items is cut
// to id and snippet, and snippet to title. Names the value lacks are left out without an error,
// and a scalar comes back as it is even when members of it were named.
json Apply(const json& value, const Selection& selection) {
    if (selection.whole) return value;
    if (value.is_array()) {
        json result = json::array();
        for (const auto& element : value) result.push_back(Apply(element, selection));
        return result;
    }
    if (!value.is_object()) return value;
    json result = json::object();
    for (const auto& [name, member] : selection.members) {
        auto found = value.find(name);
        if (found != value.end()) result[name] = Apply(*found, member);
    }
    return result;
}

void SendApiError(httplib::Response& res, int status, const std::string& reason, const std::string& message) {
    // The domain can follow from the status because the one 403 sent here is the quota refusal.
    json error = {{"message", message}, {"domain", status == 403 ? "youtube.quota" : "global"}, {"reason", reason}};
    RouteTable::SendJson(res, status, {{"error", {{"code", status}, {"message", message}, {"errors", {error}}}}});
}

// Gives nothing both when the file cannot be read and when its text is not JSON; the routes answer
// 500 to either.
std::optional<json> Fixture(const DevServer& server, const std::string& name) {
    auto text = server.fixtures().Read("youtube-data/" + name);
    if (!text) return std::nullopt;
    const std::string mark = YoutubeDataService::IMAGE_BASE_MARK;
    const std::string images = server.baseUrl() + YoutubeDataService::IMAGE_PREFIX;
    std::string filled = *text;
    // Works on the raw text before parsing, so marks at any depth are reached. The search resumes
    // behind the inserted address and never scans inserted text again.
    for (std::size_t at = filled.find(mark); at != std::string::npos; at = filled.find(mark, at + images.size())) {
        filled.replace(at, mark.size(), images);
    }
    json parsed = json::parse(filled, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// The checks every route shares, then one page of `items` as a reply of `kind`. Answers the
// request itself when a check fails and returns false.
bool SendPage(const httplib::Request& req, httplib::Response& res, const std::string& kind, const json& items) {
    long maxResults = 5;
    if (req.has_param("maxResults")) {
        const std::string text = req.get_param_value("maxResults");
        char* end = nullptr;
        maxResults = std::strtol(text.c_str(), &end, 10);
        // strtol turns an empty text into 0 with `end` at the terminator, so emptiness needs its
        // own test. A number too large for long comes back as LONG_MAX and fails the upper bound.
        if (text.empty() || *end != '\0' || maxResults < 0 || maxResults > 50) {
            SendApiError(res, 400, "invalidParameter",
                         "Invalid value '" + text.substr(0, 64) + "'. Values must be within the range: [0, 50]");
            return false;
        }
    }
    std::int64_t offset = 0;
    if (const std::string token = req.get_param_value("pageToken"); !token.empty()) {
        auto decoded = YoutubeDataService::PageOffset(token);
        // An offset equal to the item count passes and gives an empty page; one beyond it is
        // refused.
        if (!decoded || *decoded > static_cast<std::int64_t>(items.size())) {
            SendApiError(res, 400, "invalidPageToken", "The request specifies an invalid page token.");
            return false;
        }
        offset = *decoded;
    }
    const auto total = static_cast<std::int64_t>(items.size());
    const std::int64_t end = std::min(total, offset + maxResults);
    json reply = {{"kind", kind}, {"etag", "devservices"}};
    // With 12 items, offset 10 and maxResults 5, `end` is 12: there is no next token, and the
    // previous one stands for 5. The test `end > offset` is for maxResults 0, where a next token
    // would lead back to the same empty page for ever.
    if (end < total && end > offset) reply["nextPageToken"] = YoutubeDataService::PageToken(end);
    if (offset > 0) reply["prevPageToken"] = YoutubeDataService::PageToken(std::max<std::int64_t>(0, offset - maxResults));
    reply["pageInfo"] = {{"totalResults", total}, {"resultsPerPage", maxResults}};
    // Made an array from the start so that an empty page is written as [] and not as null.
    json page = json::array();
    for (std::int64_t i = offset; i < end; ++i) page.push_back(items[static_cast<std::size_t>(i)]);
    reply["items"] = std::move(page);
    if (req.has_param("fields")) {
        const std::string fields = req.get_param_value("fields");
        Selection selection;
        std::size_t at = 0;
        if (!ParseFields(fields, at, selection, 0) || at != fields.size()) {
            SendApiError(res, 400, "invalidParameter", "Invalid field selection " + fields.substr(0, 128));
            return false;
        }
        reply = Apply(reply, selection);
    }
    RouteTable::SendJson(res, 200, reply);
    return true;
}

// A character's position is its six-bit value: PageToken indexes this table and PageOffset
// searches it.
const char* BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string YoutubeDataService::PageToken(std::int64_t offset) {
    // A protocol-buffers message {1: offset, 2: 0}, base64 without padding, as the service writes it.
    std::string bytes = "\x08";
    auto value = static_cast<std::uint64_t>(offset);
    // Seven bits to a byte, lowest first, the high bit set while more follow: 200 becomes C8 01
    // and the whole token "CMgBEAA". The loop tests at its end so that offset 0 still writes one
    // byte.
    do {
        auto part = static_cast<unsigned char>(value & 0x7f);
        value >>= 7;
        bytes.push_back(static_cast<char>(value ? part | 0x80 : part));
    } while (value);
    // The length is given because the literal holds a NUL, where a plain C string would end.
    bytes += std::string("\x10\x00", 2);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t block = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) block |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) block |= static_cast<unsigned char>(bytes[i + 2]);
        // One, two or three remaining bytes give two, three or four characters.
        const std::size_t chars = std::min<std::size_t>(3, bytes.size() - i) + 1;
        for (std::size_t c = 0; c < chars; ++c) text.push_back(BASE64[(block >> (18 - 6 * c)) & 0x3f]);
    }
    return text;
}

std::optional<std::int64_t> YoutubeDataService::PageOffset(const std::string& token) {
    if (token.size() > 32) return std::nullopt;
    std::string bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : token) {
        const char* at = std::strchr(BASE64, c);
        // strchr also finds the table's own terminator, so a NUL in the token must be refused
        // apart; it would count as value 64.
        if (!at || c == '\0') return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(at - BASE64);
        bits += 6;
        // A byte is taken as soon as eight bits are there. "CDIQAA" carries 36 bits: the bytes 08
        // 32 10 00, and four left over that are ignored.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    // The shortest message has four bytes: the tag, a one-byte offset and the two closing bytes.
    if (bytes.size() < 4 || bytes[0] != '\x08') return std::nullopt;
    std::uint64_t offset = 0;
    std::size_t at = 1;
    for (int shift = 0; at < bytes.size() && shift < 35; shift += 7, ++at) {
        auto part = static_cast<unsigned char>(bytes[at]);
        offset |= static_cast<std::uint64_t>(part & 0x7f) << shift;
        if (!(part & 0x80)) break;
    }
    // For "CDIQAA" the offset ends at index 1 and the size is 4, so just the closing pair may
    // follow. The size test stands first because it keeps both index reads in range.
    if (at + 3 != bytes.size() || bytes[at + 1] != '\x10' || bytes[at + 2] != '\0') return std::nullopt;
    return static_cast<std::int64_t>(offset);
}

void YoutubeDataService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    // Wraps a route in the key and quota checks.
    auto checked = [this](Handler handler) -> Handler {
        // The wrapper holds `this` for the quota switch, so the service must outlive the routes it
        // registers.
        return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            // Quota is tested before the key: with the switch on, a request with a wrong key gets
            // 403 too.
            if (_quotaExceeded) {
                return SendApiError(res, 403, "quotaExceeded",
                                    "The request cannot be completed because you have exceeded your quota.");
            }
            if (req.get_param_value("key") != TEST_API_KEY) {
                return SendApiError(res, 400, "badRequest", "API key not valid. Please pass a valid API key.");
            }
            handler(req, res);
        };
    };
    routes.Get("youtube/v3/search", checked([&server](const httplib::Request& req, httplib::Response& res) {
        auto search = Fixture(server, "search.json");
        if (!search) return RouteTable::SendError(res, 500, "no search fixture");
        // A fixture object without "items" yields null here, which has size 0 and so gives an
        // empty page.
        SendPage(req, res, "youtube#searchListResponse", (*search)["items"]);
    }));
    routes.Get("youtube/v3/playlists", checked([&server](const httplib::Request& req, httplib::Response& res) {
        auto playlists = Fixture(server, "playlists.json");
        if (!playlists) return RouteTable::SendError(res, 500, "no playlists fixture");
        auto found = playlists->find(req.get_param_value("channelId"));
        SendPage(req, res, "youtube#playlistListResponse", found == playlists->end() ? json::array() : *found);
    }));
    routes.Get("youtube/v3/playlistItems", checked([&server](const httplib::Request& req, httplib::Response& res) {
        auto items = Fixture(server, "playlistItems.json");
        if (!items) return RouteTable::SendError(res, 500, "no playlist items fixture");
        auto found = items->find(req.get_param_value("playlistId"));
        if (found == items->end()) {
            return SendApiError(res, 404, "playlistNotFound",
                                "The playlist identified with the request's playlistId parameter cannot be found.");
        }
        SendPage(req, res, "youtube#playlistItemListResponse", *found);
    }));
}

}  // namespace devservices
