/*
 * Imitates a video API's searches and playlists from one fixture, which holds videos and playlists
 * as lists, and tags and users as maps to ids. Each list route is wrapped by `checked`, which
 * tests the client id, loads the fixture and passes it on. The handler then picks entries, through
 * VideosById where it has ids, and SendList cuts them to the requested count. Thumbnails are
 * served apart from this chain.
 */
#include "devservices/YoukuOpenApiService.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "devservices/DevServer.h"
#include "devservices/PhotoPictures.h"

namespace devservices {
namespace {

using json = nlohmann::json;

// The marks are filled in before parsing, so every thumbnail address already points to this server
// when a handler sees it. A missing or broken fixture gives nothing, which `checked` turns into a
// 500.
std::optional<json> YoukuFixture(DevServer& server) {
    auto text = server.fixtures().Read("youku/open-api.json");
    if (!text) return std::nullopt;
    const std::string mark = "{thumb}";
    const std::string thumbs = server.baseUrl() + "/youku-api/thumbnails/";
    std::string filled = *text;
    // The search resumes after the inserted address, so inserted text is not scanned again.
    for (std::size_t at = filled.find(mark); at != std::string::npos; at = filled.find(mark, at + thumbs.size())) {
        filled.replace(at, mark.size(), thumbs);
    }
    json parsed = json::parse(filled, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::string YoukuLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A negative count becomes 0 and one above 100 becomes 100; unreadable text gives the default of
// 20. With 0 the reply has an empty list but still the full total.
std::size_t Count(const httplib::Request& req) {
    if (!req.has_param("count")) return 20;
    try {
        return static_cast<std::size_t>(std::clamp(std::stol(req.get_param_value("count")), 0L, 100L));
    } catch (...) {
        return 20;
    }
}

// `key` names the array in the reply, as clients expect "videos" or "playlists". For 30 entries
// and no "count", "total" is 30 and the array holds the first 20.
void SendList(const httplib::Request& req, httplib::Response& res, const char* key, const json& all) {
    json page = json::array();
    for (std::size_t i = 0; i < all.size() && i < Count(req); ++i) page.push_back(all[i]);
    RouteTable::SendJson(res, 200, {{"total", all.size()}, {key, page}});
}

// The result follows the order of `ids`, not of the fixture: ids b, a give b before a. An id
// listed twice gives its video twice, and an id without a video is left out.
json VideosById(const json& fixture, const json& ids) {
    json found = json::array();
    for (const auto& id : ids) {
        for (const auto& video : fixture["videos"]) {
            if (video.value("id", "") == id) found.push_back(video);
        }
    }
    return found;
}

}  // namespace

void YoukuOpenApiService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    // Wraps a list route in the fixture read and the client id check.
    auto checked = [&server](std::function<void(const httplib::Request&, httplib::Response&, const json&)> handler)
        -> Handler {
        // The id is tested before the fixture is read, so a wrong id gets the 400 even when the
        // fixture is missing. The parsed fixture lives until the handler returns, so handlers may
        // keep references into it during the call. They index it as const, which adds no missing
        // keys, so the top-level keys they use must exist in the file.
        return [&server, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("client_id") != TEST_CLIENT_ID) {
                return RouteTable::SendJson(
                    res, 400,
                    {{"error", {{"code", 1002}, {"type", "SystemException"}, {"description", "Invalid client_id"}}}});
            }
            auto fixture = YoukuFixture(server);
            if (!fixture) return RouteTable::SendError(res, 500, "no fixture");
            handler(req, res, *fixture);
        };
    };
    routes.Get("v2/searches/video/by_keyword\\.json",
               checked([](const httplib::Request& req, httplib::Response& res, const json& fixture) {
                   std::string keyword = req.get_param_value("keyword");
                   // The prefix is removed before lowering, so it counts only in its exact case
                   // and only at the start. If nothing remains, the empty keyword matches every
                   // title.
                   if (keyword.starts_with(PANORAMIC_PREFIX)) keyword.erase(0, std::string(PANORAMIC_PREFIX).size());
                   keyword = YoukuLower(keyword);
                   json found = json::array();
                   for (const auto& video : fixture["videos"]) {
                       if (YoukuLower(video.value("title", "")).find(keyword) != std::string::npos) found.push_back(video);
                   }
                   SendList(req, res, "videos", found);
               }));
    routes.Get("v2/searches/video/by_tag\\.json",
               checked([](const httplib::Request& req, httplib::Response& res, const json& fixture) {
                   const json& tags = fixture["tags"];
                   // Unlike the keyword, the tag must match exactly, case included. An unknown tag
                   // is not an error: the reply is an empty list with a total of 0.
                   auto ids = tags.find(req.get_param_value("tag"));
                   SendList(req, res, "videos", ids == tags.end() ? json::array() : VideosById(fixture, *ids));
               }));
    routes.Get("v2/playlists/by_user\\.json",
               checked([](const httplib::Request& req, httplib::Response& res, const json& fixture) {
                   const json& users = fixture["users"];
                   auto ids = users.find(req.get_param_value("user_id"));
                   json found = json::array();
                   if (ids != users.end()) {
                       for (const auto& id : *ids) {
                           for (const auto& playlist : fixture["playlists"]) {
                               if (playlist.value("id", "") != id) continue;
                               // The list shows a summary in place of the playlist's video ids.
                               // "video_count" counts those ids, so three ids give 3 even if one
                               // of them has no video in the fixture.
                               found.push_back({{"id", playlist["id"]},
                                                {"name", playlist["name"]},
                                                {"thumbnail", playlist["thumbnail"]},
                                                {"video_count", playlist["videos"].size()}});
                           }
                       }
                   }
                   SendList(req, res, "playlists", found);
               }));
    routes.Get("v2/playlists/videos\\.json",
               checked([](const httplib::Request& req, httplib::Response& res, const json& fixture) {
                   json found = json::array();
                   for (const auto& playlist : fixture["playlists"]) {
                       if (playlist.value("id", "") == req.get_param_value("playlist_id")) {
                           // This assigns rather than appends, so if two playlists shared an id,
                           // the later one would be sent.
                           found = VideosById(fixture, playlist["videos"]);
                       }
                   }
                   SendList(req, res, "videos", found);
               }));
    // Registered without `checked`, so a picture loads with no client_id. Preview gets the name
    // without its ending: "a.b.jpg" asks for "a.b".
    routes.Get("thumbnails/([^/]+)\\.jpg", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 200;
        res.set_content(PhotoPictures::Preview(req.matches[1].str()), "image/jpeg");
    });
}

}  // namespace devservices
