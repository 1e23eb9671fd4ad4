/*
 * Builds Facebook-like search and video pages and graph replies from one fixture of videos. Each
 * handler loads the list through Videos, picks entries by title words, by owner and id, or by id
 * alone, and passes them to the page builders or sends JSON. No list is kept between requests, so
 * an edited fixture shows at the next one. A fixture that is absent or is not JSON gives a 500.
 */
#include "devservices/FacebookWebService.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "devservices/DevServer.h"
#include "devservices/VideoService.h"

namespace devservices {
namespace {

using json = nlohmann::json;

std::optional<json> Videos(DevServer& server) {
    auto text = server.fixtures().Read("facebook/videos.json");
    if (!text) return std::nullopt;
    // The addresses are filled in on the raw text, before parsing. The last argument turns off
    // exceptions, so bad JSON comes back as a discarded value. An object without "videos" gives
    // null, over which the callers' loops run zero times.
    json parsed = json::parse(VideoService::WithVideoBase(*text, server.videoBaseUrl()), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed["videos"];
}

std::string FacebookLower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of UTF-8 text can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped.push_back(c);
        }
    }
    return escaped;
}

// The HTTP status is 400 for each of these errors; the graph's own code travels in the body.
void SendGraphError(httplib::Response& res, int code, const std::string& type, const std::string& message) {
    RouteTable::SendJson(res, 400,
                         {{"error", {{"message", message}, {"type", type}, {"code", code}, {"fbtrace_id", "devservices"}}}});
}

}  // namespace

std::string FacebookWebService::SearchPage(const json& videos) {
    json store = json::array();
    int rank = 1;
    // The id is pasted in as text, so it must be a valid JSON number: "123" at rank 1 gives
    // {"id":123,"rank":1,...}. The title goes through dump, which adds its quotes and escapes.
    for (const auto& video : videos) {
        // Numbers as the page writes them: the id unquoted.
        store.push_back(json::parse("{\"id\":" + video.value("id", "0") + ",\"rank\":" + std::to_string(rank++) +
                                    ",\"title\":" + json(video.value("title", "")).dump() + "}"));
    }
    // The JSON sits in a double-quoted attribute, which its own quotes would end if they were not
    // escaped.
    return "<!DOCTYPE html><html><head><title>Videos</title></head><body>\n<div id=\"results\" data-store=\"" +
           HtmlEscaped(store.dump()) + "\"></div>\n</body></html>\n";
}

std::string FacebookWebService::VideoPage(const json& video) {
    std::ostringstream page;
    page << "<!DOCTYPE html><html><head><title>" << HtmlEscaped(video.value("title", "")) << "</title></head><body>\n";
    const std::string form = video.value("form", "none");
    if (form == "quality-class") {
        json classes = json::object();
        // Keyed by quality, so of two streams with the same quality the later one stays.
        for (const auto& stream : video["streams"]) classes[stream.value("quality", "")] = stream.value("url", "");
        const std::string first = video["streams"].empty() ? "" : video["streams"][0].value("url", "");
        // The doubled backslash puts \x3C into the page, the script's escape for "<", so the
        // manifest's tags do not appear as markup. The manifest names the first stream, or nothing
        // when there are none.
        page << "<script>var player = {FBQualityClass: " << classes.dump() << ", fallbackUriList: [], manifest: \""
             << "\\x3CMPD>\\x3CBaseURL>" << first << "\\x3C/BaseURL>\\x3C/MPD>\"};</script>\n";
    } else if (form == "fallback") {
        page << "<script>var player = [";
        for (const auto& stream : video["streams"]) {
            page << "fallbackUriList:{\\x3CRepresentation FBQualityLabel=\"" << stream.value("label", "")
                 << "\">\\x3CBaseURL>" << HtmlEscaped(stream.value("url", "")) << "\\x3C/BaseURL>\\x3C/Representation>},";
        }
        page << "];</script>\n";
    }
    page << "<p>" << HtmlEscaped(video.value("title", "")) << "</p></body></html>\n";
    return page.str();
}

void FacebookWebService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    routes.Get("search/videos/?", [&server](const httplib::Request& req, httplib::Response& res) {
        auto videos = Videos(server);
        if (!videos) return RouteTable::SendError(res, 500, "no fixture");
        // Words are split at white space and each may match inside a longer word: "Red cat" finds
        // "Concatenate". An empty query finds nothing, because any_of over no words is false.
        std::istringstream words(FacebookLower(req.get_param_value("q")));
        std::vector<std::string> wanted;
        for (std::string word; words >> word;) wanted.push_back(word);
        json found = json::array();
        for (const auto& video : *videos) {
            const std::string title = FacebookLower(video.value("title", ""));
            if (std::any_of(wanted.begin(), wanted.end(),
                            [&title](const std::string& word) { return title.find(word) != std::string::npos; })) {
                found.push_back(video);
            }
        }
        res.set_content(SearchPage(found), "text/html; charset=utf-8");
    });
    routes.Get("([^/]+)/videos/([^/]+)/?", [&server](const httplib::Request& req, httplib::Response& res) {
        auto videos = Videos(server);
        if (!videos) return RouteTable::SendError(res, 500, "no fixture");
        for (const auto& video : *videos) {
            if (video.value("owner", "") == req.matches[1].str() && video.value("id", "") == req.matches[2].str()) {
                return res.set_content(VideoPage(video), "text/html; charset=utf-8");
            }
        }
        // Set by hand, because set_content leaves the status alone.
        res.status = 404;
        res.set_content("<!DOCTYPE html><html><body>This content isn't available right now</body></html>\n",
                        "text/html; charset=utf-8");
    });
}

void FacebookGraphService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    routes.Get("v2\\.8/([^/]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        // Checked before the fixture is read, so a wrong token gets code 190 even for an unknown
        // video.
        if (req.get_param_value("token") != TEST_TOKEN) {
            return SendGraphError(res, 190, "OAuthException", "Invalid OAuth access token.");
        }
        auto videos = Videos(server);
        if (!videos) return RouteTable::SendError(res, 500, "no fixture");
        for (const auto& video : *videos) {
            // The route needs at least one character, so a video without an id, read as "", never
            // matches and video["id"] below exists.
            if (video.value("id", "") != req.matches[1].str()) continue;
            json reply = {{"id", video["id"]}};
            // Only exactly "source" adds the address; "source,title" gets the id alone.
            if (req.get_param_value("fields") == "source") reply["source"] = video.value("source", "");
            return RouteTable::SendJson(res, 200, reply);
        }
        SendGraphError(res, 100, "GraphMethodException", "Unsupported get request.");
    });
}

}  // namespace devservices
