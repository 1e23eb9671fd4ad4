/*
 * Builds YouTube search result pages in two HTML forms from the search fixture, and answers
 * thumbnail requests with generated pictures. A results request is checked first, then the fixture
 * is read, one page of videos is cut out of it, and the kind of filter token decides between
 * LinkPage and EmbeddedPage. Both page builders depend on nothing but their arguments, so they
 * work without a running server.
 */
#include "devservices/YoutubeWebService.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "devservices/DevServer.h"
#include "devservices/PhotoPictures.h"

namespace devservices {
namespace {

using json = nlohmann::json;

// The filter tokens as the app's address carries them once decoded.
bool IsFilterToken(const std::string& sp, bool& threeD) {
    // Two of the tokens still hold %3D after the server's one decoding, so the address must carry
    // them encoded twice; the same token ending in plain "==" is refused. `threeD` is written only
    // when the token is known.
    if (sp == "EgQ4AVgD" || sp == "EgI4AQ%3D%3D") return threeD = true, true;
    if (sp == "EgRYA3gB" || sp == "EgJ4AQ%3D%3D") return threeD = false, true;
    return false;
}

// Goes through the text once, so the "&" of an entity it has just written is not escaped again.
// Apostrophes pass unchanged, which suits LinkPage because its attributes stand in double quotes.
std::string EscapeHtml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::vector<YoutubeWebService::Video> SearchVideos(const DevServer& server) {
    std::vector<YoutubeWebService::Video> videos;
    auto text = server.fixtures().Read("youtube-data/search.json");
    if (!text) return videos;
    json parsed = json::parse(*text, nullptr, false);
    // A failed parse gives a discarded value, which is no object, so this test must come before
    // the lookup of "items". A missing or broken fixture ends as an empty result page, not as an
    // error.
    if (!parsed.is_object() || !parsed["items"].is_array()) return videos;
    for (const auto& item : parsed["items"]) {
        // An item without an id or a title still counts as a video, with an empty string in that
        // place.
        videos.push_back({item.value(json::json_pointer("/id/videoId"), std::string()), item.value(json::json_pointer("/snippet/title"), std::string())});
    }
    return videos;
}

}  // namespace

std::string YoutubeWebService::LinkPage(const std::vector<Video>& videos) {
    std::string page = "<!DOCTYPE html><html><head><title>YouTube</title></head><body><ol class=\"item-section\">\n";
    for (const auto& video : videos) {
        const std::string title = EscapeHtml(video.title);
        page += "<li><div class=\"yt-lockup-content\"><h3 class=\"yt-lockup-title\"><a href=\"/watch?v=" + video.id +
                "\" class=\"yt-uix-tile-link\" title=\"" + title + "\" rel=\"spf-prefetch\" dir=\"ltr\">" + title +
                "</a></h3></div></li>\n";
    }
    return page + "</ol></body></html>\n";
}

std::string YoutubeWebService::EmbeddedPage(const std::vector<Video>& videos, std::size_t padTo) {
    json entries = json::array();
    for (std::size_t i = 0; i < videos.size(); ++i) {
        // The shelf goes before the middle video: before index 10 of 20, before the only one of a
        // single video. An empty list gets no shelf.
        if (i == videos.size() / 2) {
            entries.push_back({{"shelfRenderer", {{"title", {{"simpleText", "People also watched"}}}}}});
        }
        entries.push_back({{"videoRenderer",
                            {{"videoId", videos[i].id},
                             {"title", {{"simpleText", videos[i].title}}},
                             {"thumbnail", {{"thumbnails", json::array()}}}}}});
    }
    // The two "contents" lists are explicit arrays because nested braces of name and value pairs
    // would otherwise become objects. A reader reaches the videos through the first section's
    // itemSectionRenderer.
    json data = {{"contents",
                  {{"twoColumnSearchResultsRenderer",
                    {{"primaryContents",
                      {{"sectionListRenderer",
                        {{"contents", json::array({{{"itemSectionRenderer", {{"contents", entries}}}}})}}}}}}}}}};
    std::string head = "<!DOCTYPE html><html><head><title>YouTube</title></head><body><div id=\"content\"></div>\n";
    std::string script = "<script>\n  window[\"ytInitialData\"] = " + data.dump() +
                         ";\n  window[\"ytInitialPlayerResponse\"] = null;\n</script>\n";
    std::string tail = "</body></html>\n";
    std::string page = head + script;
    // Filler is added in whole blocks of 138 bytes while the total stays within padTo, so a padded
    // page ends at most 137 bytes short of it. A page that is already longer is left as it is, and
    // padTo 0 adds nothing.
    if (page.size() + tail.size() < padTo) {
        // The service's pages carry much script besides the data; the filler stands for it.
        const std::string filler = "<script>var ytcfg={\"filler\":\"" + std::string(96, 'x') + "\"};</script>\n";
        while (page.size() + tail.size() + filler.size() <= padTo) page += filler;
    }
    return page + tail;
}

void YoutubeWebService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    routes.Get("results", [&server](const httplib::Request& req, httplib::Response& res) {
        bool threeD = false;
        // The search text must be present but is not used to choose videos.
        if (!req.has_param("search_query") || !IsFilterToken(req.get_param_value("sp"), threeD)) {
            return RouteTable::SendError(res, 400, "unknown search filter");
        }
        long page = 0;
        if (req.has_param("page")) {
            const std::string text = req.get_param_value("page");
            char* end = nullptr;
            page = std::strtol(text.c_str(), &end, 10);
            // An empty "page" would be read as 0 by strtol, so it is refused by name.
            if (text.empty() || *end != '\0' || page < 0) return RouteTable::SendError(res, 400, "bad page");
        }
        const auto videos = SearchVideos(server);
        std::vector<Video> shown;
        // Pages count from 0: with 25 videos, page 1 shows indexes 20 to 24 and page 2 shows none,
        // still with status 200.
        for (long i = page * PAGE_SIZE; i < static_cast<long>(videos.size()) && i < (page + 1) * PAGE_SIZE; ++i) {
            shown.push_back(videos[static_cast<std::size_t>(i)]);
        }
        res.status = 200;
        res.set_content(threeD ? LinkPage(shown) : EmbeddedPage(shown, EMBEDDED_PAGE_SIZE), "text/html; charset=utf-8");
    });
}

void YoutubeImageService::Register(RouteTable& routes) {
    // The id is one path segment of at least one character, and it is the only input to the
    // picture.
    routes.Get("vi/([^/]+)/mqdefault\\.jpg", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 200;
        res.set_content(PhotoPictures::Preview(req.matches[1].str()), "image/jpeg");
    });
}

}  // namespace devservices
