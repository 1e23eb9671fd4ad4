/*
 * Answers the photo API's requests from JSON fixtures and drawn pictures. A list handler loads its
 * file with Load, may narrow it with Filter, Where or UsersById, and hands it to SendPage, or to
 * SendAll when the whole list goes out at once. Picture handlers pass the id to PhotoPictures and
 * the bytes to SendJpeg. Handlers that read fixtures hold a reference to the DevServer, which must
 * therefore outlive the routes.
 */
#include "devservices/PhotoService.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "devservices/DevServer.h"
#include "devservices/PhotoPictures.h"

namespace devservices {
namespace {

using nlohmann::json;

// A fixture file with "{base}" replaced by the service's address; an empty array when missing.
json Load(const DevServer& server, const std::string& name) {
    std::string text = server.fixtures().Read("photos/" + name).value_or("[]");
    const std::string base = server.photosBaseUrl();
    // The search resumes behind the inserted address, so inserted text is not scanned again and
    // the loop ends whatever the address holds. The 6 below is the length of "{base}".
    for (std::size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + base.size())) {
        text.replace(at, 6, base);
    }
    return json::parse(text);
}

bool Contains(const std::string& text, const std::string& part) {
    auto lower = [](std::string s) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which bytes of UTF-8 text can be where char is signed.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

// The items whose `key` holds the request's filter; all of them without one.
json Filter(const httplib::Request& req, const json& items, const char* key) {
    const std::string filter = req.has_param("filter") ? req.get_param_value("filter") : "";
    if (filter.empty()) return items;
    json kept = json::array();
    for (const auto& item : items) {
        // With a filter set, an item without the key, or with a value that is not a string, is
        // dropped.
        if (item.contains(key) && item[key].is_string() && Contains(item[key].get<std::string>(), filter)) kept.push_back(item);
    }
    return kept;
}

// An item without the key counts as having an empty value. The routes' patterns need at least one
// character, so such an item does not match there.
json Where(const json& items, const char* key, const std::string& value) {
    json kept = json::array();
    for (const auto& item : items) {
        if (item.value(key, "") == value) kept.push_back(item);
    }
    return kept;
}

// The result follows the order of ids, not of users. Ids without a user are left out, and an id
// listed twice gives its user twice. Each user must have an "id", since the const operator[] does
// not cope with a missing key.
json UsersById(const json& users, const json& ids) {
    json found = json::array();
    for (const auto& id : ids) {
        for (const auto& user : users) {
            if (user["id"] == id) found.push_back(user);
        }
    }
    return found;
}

void SendJpeg(httplib::Response& res, const std::string& bytes) {
    // Tile returns no bytes for a tile outside its grid, which becomes a 404 here.
    if (bytes.empty()) {
        RouteTable::SendError(res, 404, "no such picture");
        return;
    }
    res.set_content(bytes, "image/jpeg");
}

// Sends the list unpaged but still with its total, so a client can read the count in the same way
// as for a page.
void SendAll(httplib::Response& res, const json& items) {
    res.set_header("X-Total-Count", std::to_string(items.size()));
    RouteTable::SendJson(res, 200, items);
}

}  // namespace

void PhotoService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    auto ports = [&server](const httplib::Request& req, httplib::Response& res) {
        RouteTable::SendPage(req, res, Filter(req, Load(server, "ports.json"), "title"), 0);
    };
    routes.Get("ports", ports);
    // The handler is captured by value because the local variable is gone once Register returns.
    // It runs only when Sleep returns true.
    routes.Get("slow/ports", [&server, ports](const httplib::Request& req, httplib::Response& res) {
        if (server.Sleep(SLOW_MS)) ports(req, res);
    });
    routes.Get("ports/([^/]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        json found = Where(Load(server, "ports.json"), "_id", req.matches[1].str());
        if (found.empty()) return RouteTable::SendError(res, 404, "no such port");
        RouteTable::SendJson(res, 200, found[0]);
    });
    routes.Get("ports/([^/]+)/likes", [&server](const httplib::Request& req, httplib::Response& res) {
        json data = Load(server, "users.json");
        const std::string id = req.matches[1].str();
        // A port counts as known here when "likes" has an entry for it: an empty entry gives an
        // empty list, no entry a 404.
        if (!data["likes"].contains(id)) return RouteTable::SendError(res, 404, "no such port");
        SendAll(res, UsersById(data["users"], data["likes"][id]));
    });
    // The tours are picked before filtering and paging, so pages are cut from tours alone. A port
    // without "isTour" is not a tour.
    routes.Get("tours", [&server](const httplib::Request& req, httplib::Response& res) {
        json tours = json::array();
        for (const auto& port : Load(server, "ports.json")) {
            if (port.value("isTour", false)) tours.push_back(port);
        }
        RouteTable::SendPage(req, res, Filter(req, tours, "title"), 0);
    });
    routes.Get("popular/ports", [&server](const httplib::Request& req, httplib::Response& res) {
        json all = Load(server, "ports.json");
        std::vector<json> sorted(all.begin(), all.end());
        // The sort must be stable so that ports with equal likes keep the fixture's order and
        // pages stay consistent between requests. Counts of 3, 7 and 3 come out as 7, the first 3,
        // then the second 3; a missing count is 0.
        std::stable_sort(sorted.begin(), sorted.end(), [](const json& a, const json& b) {
            return a.value("likesCount", 0) > b.value("likesCount", 0);
        });
        RouteTable::SendPage(req, res, Filter(req, json(sorted), "title"), 0);
    });

    routes.Get("users", [&server](const httplib::Request& req, httplib::Response& res) {
        // operator[] refers into the temporary that Load returned, which lives until the end of
        // this full expression, so Filter can still read it.
        RouteTable::SendPage(req, res, Filter(req, Load(server, "users.json")["users"], "displayName"), 0);
    });
    routes.Get("users/([^/]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        json found = Where(Load(server, "users.json")["users"], "id", req.matches[1].str());
        if (found.empty()) return RouteTable::SendError(res, 404, "no such user");
        RouteTable::SendJson(res, 200, found[0]);
    });
    // Followers of a user are the users who follow them; "follows" lists whom the user follows.
    routes.Get("users/([^/]+)/(followers|follows)", [&server](const httplib::Request& req, httplib::Response& res) {
        json data = Load(server, "users.json");
        const std::string id = req.matches[1].str();
        // "follows" maps each user id to the ids that user follows. A user needs an entry there,
        // even an empty one, to be found by either route.
        if (!data["follows"].contains(id)) return RouteTable::SendError(res, 404, "no such user");
        json ids = json::array();
        if (req.matches[2].str() == "follows") {
            ids = data["follows"][id];
        } else {
            // Followers are found by searching the map backwards: with a following b and c
            // following b, the followers of b are a and c, in key order.
            for (auto it = data["follows"].begin(); it != data["follows"].end(); ++it) {
                if (std::find(it.value().begin(), it.value().end(), id) != it.value().end()) ids.push_back(it.key());
            }
        }
        RouteTable::SendPage(req, res, UsersById(data["users"], ids), 0);
    });
    // The id is not looked up: any id gets a disc in the colour its hash gives.
    routes.Get("users/([^/]+)/avatar", [](const httplib::Request& req, httplib::Response& res) {
        SendJpeg(res, PhotoPictures::Avatar(req.matches[1].str()));
    });

    routes.Get("tags", [&server](const httplib::Request& req, httplib::Response& res) {
        RouteTable::SendPage(req, res, Filter(req, Load(server, "tags.json"), "name"), 0);
    });

    routes.Get("comments", [&server](const httplib::Request& req, httplib::Response& res) {
        RouteTable::SendPage(req, res, Filter(req, Load(server, "comments.json"), "text"), 0);
    });
    routes.Get("comments/port/([^/]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        RouteTable::SendPage(req, res, Where(Load(server, "comments.json"), "portId", req.matches[1].str()), 0);
    });
    routes.Get("comments/point/([^/]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        json comments = Where(Load(server, "comments.json"), "pointId", req.matches[1].str());
        // The mere presence of "per_page" selects paging, whatever its value.
        if (req.has_param("per_page")) return RouteTable::SendPage(req, res, comments, 0);
        SendAll(res, comments);
    });

    // One or two digits per number keep std::stoi below from throwing. Values up to 99 get
    // through, and Tile refuses those outside the grid or above its limit of 64.
    // "tiles/S/4/2/3_1.jpg" asks for the top right tile of a grid 4 wide and 2 high.
    routes.Get(R"(tiles/([^/]+)/(\d{1,2})/(\d{1,2})/(\d{1,2})_(\d{1,2})\.jpg)",
               [](const httplib::Request& req, httplib::Response& res) {
                   auto number = [&](int i) { return std::stoi(req.matches[i].str()); };
                   SendJpeg(res, PhotoPictures::Tile(req.matches[1].str(), number(2), number(3), number(4), number(5)));
               });
    routes.Get(R"(previews/([^/]+)\.jpg)", [](const httplib::Request& req, httplib::Response& res) {
        SendJpeg(res, PhotoPictures::Preview(req.matches[1].str()));
    });
    routes.ServeFixtures("photos");
}

}  // namespace devservices
