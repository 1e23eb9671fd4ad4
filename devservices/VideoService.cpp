/*
 * Answers video requests from JSON fixtures, with this server's address put in for a mark before
 * the text is parsed or sent. Catalogue gives each request its own parsed copy, so handlers can
 * index it freely without a lock. A stream request looks for the video's own entry first and, for
 * YouTube alone, then for a shared template filled in by ListedStreams. The Vimeo list and search
 * both finish in SendSlice.
 */
#include "devservices/VideoService.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "devservices/DevServer.h"

namespace devservices {
namespace {

// The clamp applies to a value that was read, not to `fallback`. Unreadable or out-of-range text
// counts as if the parameter were absent.
long VideoNumber(const httplib::Request& req, const char* name, long fallback, long low, long high) {
    if (!req.has_param(name)) return fallback;
    try {
        return std::clamp(std::stol(req.get_param_value(name)), low, high);
    } catch (...) {
        return fallback;
    }
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The catalogue with this server's address in it; nothing when the fixture is missing or broken.
std::optional<nlohmann::json> Catalogue(DevServer& server) {
    auto text = server.fixtures().Read("video/catalogue.json");
    if (!text) return std::nullopt;
    // The `false` turns off exceptions, so broken JSON comes back as a discarded value and the
    // caller can answer 500.
    auto parsed = nlohmann::json::parse(VideoService::WithVideoBase(*text, server.videoBaseUrl()), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// Whether the YouTube Data API fixtures or the result pages list the video: its id in the search
// results or in any playlist's items.
bool ListedOnYoutube(DevServer& server, const std::string& id) {
    // A missing file is parsed as empty text, which is discarded and fails is_object, so it simply
    // lists nothing. The same holds for the playlists below.
    auto search = nlohmann::json::parse(server.fixtures().Read("youtube-data/search.json").value_or(""), nullptr, false);
    if (search.is_object() && search["items"].is_array()) {
        for (const auto& item : search["items"]) {
            // An item without this path yields "", which cannot equal `id`, since the route's
            // pattern requires at least one character.
            if (item.value(nlohmann::json::json_pointer("/id/videoId"), std::string()) == id) return true;
        }
    }
    auto lists = nlohmann::json::parse(server.fixtures().Read("youtube-data/playlistItems.json").value_or(""), nullptr, false);
    if (!lists.is_object()) return false;
    for (const auto& [playlist, items] : lists.items()) {
        if (!items.is_array()) continue;
        for (const auto& item : items) {
            if (item.value(nlohmann::json::json_pointer("/snippet/resourceId/videoId"), std::string()) == id) return true;
        }
    }
    return false;
}

// The streams of a listed YouTube video: the catalogue's "youtubeListed" entry with the id in place
// of every ID_MARK (so each video's addresses are its own).
std::optional<nlohmann::json> ListedStreams(DevServer& server, const nlohmann::json& catalogue, const std::string& id) {
    auto listed = catalogue.find("youtubeListed");
    if (listed == catalogue.end() || !ListedOnYoutube(server, id)) return std::nullopt;
    // Replacing in the dumped text reaches the mark at every depth of the entry without walking
    // it.
    return nlohmann::json::parse(VideoService::ReplaceMark(listed->dump(), VideoService::ID_MARK, id));
}

void SendSlice(const httplib::Request& req, httplib::Response& res, const nlohmann::json& videos) {
    long skip = VideoNumber(req, "skip", 0, 0, 1000000);
    long limit = VideoNumber(req, "limit", 10, 0, 100);
    nlohmann::json page = nlohmann::json::array();
    // "total" counts the videos before slicing, so a client can tell whether more follow. With 25
    // videos, skip=20 and limit=10 send numbers 20 to 24 and a total of 25. The bounds on both
    // values keep skip + limit from overflowing.
    for (long i = skip; i < static_cast<long>(videos.size()) && i < skip + limit; ++i) page.push_back(videos[i]);
    RouteTable::SendJson(res, 200, {{"total", videos.size()}, {"videos", page}});
}

}  // namespace

std::string VideoService::ReplaceMark(std::string text, const std::string& mark, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the mark is not
    // expanded again. `mark` must not be empty: an empty one is found at every position and the
    // loop would not end.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

std::string VideoService::WithVideoBase(std::string text, const std::string& videoBase) {
    return ReplaceMark(std::move(text), VIDEO_BASE_MARK, videoBase);
}

void VideoService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    // httplib tries routes in the order of registration, so these must come before ServeFixtures,
    // whose pattern would match their paths too.
    routes.Get("(youtube|youku|vimeo)/streams/([^/]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        auto catalogue = Catalogue(server);
        if (!catalogue) return RouteTable::SendError(res, 500, "no catalogue");
        // For a source the catalogue lacks, [] adds a null to this request's copy, and find on
        // null returns end(), which leads to the 404 below.
        const nlohmann::json& ofSource = (*catalogue)["streams"][req.matches[1].str()];
        const std::string id = req.matches[2].str();
        auto found = ofSource.find(id);
        if (found != ofSource.end()) return RouteTable::SendJson(res, 200, *found);
        if (req.matches[1].str() == "youtube") {
            if (auto listed = ListedStreams(server, *catalogue, id)) return RouteTable::SendJson(res, 200, *listed);
        }
        RouteTable::SendError(res, 404, "no such video");
    });
    routes.Get("vimeo/videos", [&server](const httplib::Request& req, httplib::Response& res) {
        auto catalogue = Catalogue(server);
        if (!catalogue) return RouteTable::SendError(res, 500, "no catalogue");
        SendSlice(req, res, (*catalogue)["vimeo"]);
    });
    routes.Get("vimeo/search", [&server](const httplib::Request& req, httplib::Response& res) {
        auto catalogue = Catalogue(server);
        if (!catalogue) return RouteTable::SendError(res, 500, "no catalogue");
        // An absent or empty "q" is found in every title, so the search then returns the whole
        // list.
        std::string query = Lower(req.get_param_value("q"));
        nlohmann::json found = nlohmann::json::array();
        for (const auto& video : (*catalogue)["vimeo"]) {
            if (Lower(video.value("title", "")).find(query) != std::string::npos) found.push_back(video);
        }
        // The slice is taken from the matches, so "total" is the number of matches, not of all
        // videos.
        SendSlice(req, res, found);
    });
    routes.ServeFixtures("video");
}

void DynamicScriptsService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    routes.Get("fetchers.json", [&server](const httplib::Request&, httplib::Response& res) {
        auto text = server.fixtures().Read("static/apps/dynamic-scripts/fetchers.json");
        if (!text) return RouteTable::SendError(res, 404, "no such file");
        // The file is sent as text without being parsed, so nothing but the marks differs from the
        // fixture.
        res.set_content(VideoService::WithVideoBase(*text, server.videoBaseUrl()), "application/json");
    });
}

}  // namespace devservices
