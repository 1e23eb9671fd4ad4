// The resource paths of the maker's API stand-in: one resource, its comments and their timeline,
// its reaction summary, recommendations, the posts to a resource (stop-watch, comments, reactions)
// that read back through the history, comment and summary lists, the bookmarks (HEAD check, add,
// remove, list), the VR application ids and the feedback form. Every path needs the bearer token.
// Handlers run on the server's worker threads; the per-account posts are under the service's lock.
#include <algorithm>

#include "devservices/CatalogueQuery.h"
#include "devservices/DevServer.h"
#include "devservices/MakerApiService.h"

namespace devservices {
namespace {

using json = nlohmann::json;

// Posts carry text members as strings; a member that is missing or of another kind reads as "".
std::string Text(const json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : "";
}

json Body(const httplib::Request& req) {
    auto parsed = req.body.empty() ? json::object() : json::parse(req.body, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

constexpr long TIMELINE_INTERVAL_MS = 10000;

}  // namespace

void MakerApiService::RegisterResourceRoutes(RouteTable& routes, const std::function<Handler(Handler)>& stamped) {
    DevServer& server = routes.server();
    // The handler runs with the caller's account (401 without one).
    using AccountHandler = std::function<void(const httplib::Request&, httplib::Response&, const Account&)>;
    auto authorized = [this, stamped](AccountHandler handler) {
        return stamped([this, handler](const httplib::Request& req, httplib::Response& res) {
            if (auto account = Authorize(req, res)) handler(req, res, *account);
        });
    };
    // The fixture's comments of every resource, then the ones this server was sent for it.
    auto commentsOf = [this, &server](const std::string& resourceId) {
        json all = FixtureJson(server, "api/comments.json", json::array());
        std::lock_guard<std::mutex> guard(_lock);
        auto posted = _comments.find(resourceId);
        if (posted != _comments.end()) {
            for (const auto& comment : posted->second) all.push_back(comment);
        }
        return all;
    };

    routes.Get("v2/resources/([^/]+)", authorized([&server](const httplib::Request& req, httplib::Response& res,
                                                             const Account&) {
        for (const auto& resource : FixtureJson(server, "api/resources-v2.json", json::array())) {
            if (Text(resource, "_id") == req.matches[1].str()) return RouteTable::SendJson(res, 200, resource);
        }
        RouteTable::SendError(res, 404, "no such resource");
    }));
    // A resource with comments of its own in "api/resource-comments.json" lists those in place of the
    // shared fixture's.
    routes.Get("v2/resources/([^/]+)/comments",
               authorized([commentsOf, &server](const httplib::Request& req, httplib::Response& res, const Account&) {
                   const std::string resourceId = req.matches[1].str();
                   json own = FixtureJson(server, "api/resource-comments.json", json::object());
                   json all = commentsOf(resourceId);
                   if (own.is_object() && own.contains(resourceId) && own[resourceId].is_array()) {
                       json listed = own[resourceId];
                       const std::size_t shared = FixtureJson(server, "api/comments.json", json::array()).size();
                       for (std::size_t i = shared; i < all.size(); ++i) listed.push_back(all[i]);
                       all = listed;
                   }
                   RouteTable::SendPage(req, res, all, 1);
               }));
    // The comments by the interval of the video they were made at ("interval" ms, 10 s by default).
    routes.Get("v2/resources/([^/]+)/comments/timeline",
               authorized([commentsOf, &server](const httplib::Request& req, httplib::Response& res, const Account&) {
                   long interval = TIMELINE_INTERVAL_MS;
                   try {
                       interval = std::max(1L, std::stol(req.get_param_value("interval")));
                   } catch (...) {
                   }
                   json intervals = FixtureJson(server, "api/comments-timeline.json", json::array());
                   json fixtureComments = FixtureJson(server, "api/comments.json", json::array());
                   json all = commentsOf(req.matches[1].str());
                   for (std::size_t i = fixtureComments.size(); i < all.size(); ++i) {
                       const json& comment = all[i];
                       long position = comment["payload"].value("position", 0L);
                       long index = position / interval;
                       auto found = std::find_if(intervals.begin(), intervals.end(),
                                                 [&](const json& each) { return each.value("index", -1L) == index; });
                       if (found == intervals.end()) {
                           intervals.push_back({{"index", index}, {"count", 0}, {"items", json::array()}});
                           found = intervals.end() - 1;
                       }
                       (*found)["items"].push_back(comment);
                       (*found)["count"] = (*found)["items"].size();
                   }
                   RouteTable::SendJson(res, 200, intervals);
               }));
    routes.Get("v2/resources/([^/]+)/summary",
               authorized([this, &server](const httplib::Request& req, httplib::Response& res, const Account& account) {
                   json summary = FixtureJson(server, "api/reactions-summary.json", json::array());
                   std::lock_guard<std::mutex> guard(_lock);
                   for (const auto& [key, reactors] : _reactions) {
                       if (key.first != req.matches[1].str()) continue;
                       const std::string& type = key.second;
                       auto found = std::find_if(summary.begin(), summary.end(),
                                                 [&](const json& each) { return Text(each, "type") == type; });
                       if (found == summary.end()) {
                           summary.push_back({{"type", key.second}, {"count", 0}, {"isUserReacted", false}});
                           found = summary.end() - 1;
                       }
                       (*found)["count"] = (*found)["count"].get<long>() + static_cast<long>(reactors.size());
                       if (reactors.count(account.id)) (*found)["isUserReacted"] = true;
                   }
                   RouteTable::SendJson(res, 200, summary);
               }));
    // The ranked list minus the current video, at most "number" of them, without a total.
    routes.Get("v2/recommendations",
               authorized([&server](const httplib::Request& req, httplib::Response& res, const Account&) {
                   long number = 10;
                   try {
                       if (req.has_param("number")) number = std::max(0L, std::stol(req.get_param_value("number")));
                   } catch (...) {
                   }
                   json picks = json::array();
                   for (const auto& item : FixtureJson(server, "api/zolt.json", json::array())) {
                       if (static_cast<long>(picks.size()) >= number) break;
                       if (Text(item, "_id") != req.get_param_value("currentVideoId")) picks.push_back(item);
                   }
                   RouteTable::SendJson(res, 200, picks);
               }));

    // Posts to a resource. A stop-watch joins the account's history, a comment the resource's
    // comments; any other type is accepted and kept nowhere.
    routes.Post("v2/resources/([^/]+)/([^/]+)", authorized([this, &server](const httplib::Request& req,
                                                                          httplib::Response& res,
                                                                          const Account& account) {
        std::string resourceId = req.matches[1].str();
        std::string type = req.matches[2].str();
        json body = Body(req);
        json stamp = server.serverTimeMs() / 1000;
        std::lock_guard<std::mutex> guard(_lock);
        if (type == "stop-watch") {
            json payload = body;
            payload["resourceType"] = "video";
            payload["viewTime"] = body.value("viewtime", 0L);
            _history[account.id].push_back({{"_id", "sw-posted-" + std::to_string(_history[account.id].size() + 1)},
                                            {"targetId", resourceId},
                                            {"created_ts", stamp},
                                            {"payload", payload}});
        } else if (type == "comments") {
            json comment = {{"_id", "comment-posted-" + std::to_string(_comments[resourceId].size() + 1)},
                            {"user", {{"_id", account.id}, {"username", account.id}}},
                            {"created_ts", stamp},
                            {"payload", body}};
            _comments[resourceId].push_back(comment);
        }
        RouteTable::SendJson(res, 200, {{"success", true}});
    }));
    // A reaction: POST adds the account's, DELETE takes it away.
    auto reaction = [this, authorized](bool add) {
        return authorized([this, add](const httplib::Request& req, httplib::Response& res, const Account& account) {
            std::lock_guard<std::mutex> guard(_lock);
            auto& reactors = _reactions[{req.matches[1].str(), req.matches[2].str()}];
            if (add) {
                reactors.insert(account.id);
            } else {
                reactors.erase(account.id);
            }
            RouteTable::SendJson(res, 200, {{"result", "SUCCESS"}});
        });
    };
    routes.Post("v2/resources/([^/]+)/type/([^/]+)", reaction(true));
    routes.Delete("v2/resources/([^/]+)/type/([^/]+)", reaction(false));

    // Bookmarks of resources: the check (HEAD, served by the GET handler without its body), add,
    // remove and the list (the account's own, newest first, then the fixtures').
    routes.Get("bookmarks", authorized([this](const httplib::Request& req, httplib::Response& res, const Account& account) {
        if (req.get_param_value("type") != "resource") return RouteTable::SendError(res, 400, "type=resource expected");
        std::lock_guard<std::mutex> guard(_lock);
        bool found = _bookmarks.count(account.id) && _bookmarks[account.id].count(req.get_param_value("id"));
        RouteTable::SendJson(res, found ? 200 : 404, json::object());
    }));
    routes.Post("bookmarks", authorized([this, &server](const httplib::Request& req, httplib::Response& res,
                                                        const Account& account) {
        std::string id = req.get_param_value("id");
        if (req.get_param_value("type") != "resource" || id.empty()) {
            return RouteTable::SendError(res, 400, "type=resource and an id expected");
        }
        json body = Body(req);
        json bookmark = body;
        bookmark["_id"] = id;
        bookmark["type"] = "Video";
        bookmark["created_ts"] = server.serverTimeMs() / 1000;
        std::lock_guard<std::mutex> guard(_lock);
        _bookmarks[account.id][id] = bookmark;
        RouteTable::SendJson(res, 200, {{"success", true}});
    }));
    routes.Delete("v2/bookmarks", authorized([this](const httplib::Request& req, httplib::Response& res,
                                                    const Account& account) {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_bookmarks[account.id].erase(req.get_param_value("id"))) {
            return RouteTable::SendError(res, 404, "no such bookmark");
        }
        RouteTable::SendJson(res, 200, json::object());
    }));
    routes.Get("v2/bookmarks", authorized([this, &server](const httplib::Request& req, httplib::Response& res,
                                                          const Account& account) {
        json all = FixtureJson(server, "api/bookmarks.json", json::array());
        for (const auto& saved : FixtureJson(server, "api/profile-bookmarks.json", json::array())) all.push_back(saved);
        {
            std::lock_guard<std::mutex> guard(_lock);
            for (const auto& [id, bookmark] : _bookmarks[account.id]) all.insert(all.begin(), bookmark);
        }
        RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, all), 1);
    }));

    // The Android packages of VR applications (an empty text and a number among them, as the
    // real list has had): the six that the host's phone has installed and one it has not.
    routes.Get("googleplay/ids", authorized([](const httplib::Request&, httplib::Response& res, const Account&) {
        RouteTable::SendJson(res, 200,
                             json::array({"com.example.cosmosdrift", "com.example.deepdive", "", 42,
                                          "com.example.echopeaks", "com.example.orbitracer", "com.example.skylanterns",
                                          "com.example.vrcinema", "com.example.moonbase"}));
    }));
    routes.Post("feedbacks/application", authorized([this](const httplib::Request& req, httplib::Response& res,
                                                           const Account& account) {
        json body = Body(req);
        std::lock_guard<std::mutex> guard(_lock);
        _feedback.push_back({account.id, body.dump()});
        RouteTable::SendJson(res, 200, json::object());
    }));
}

std::vector<std::pair<std::string, std::string>> MakerApiService::feedback() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _feedback;
}

}  // namespace devservices
