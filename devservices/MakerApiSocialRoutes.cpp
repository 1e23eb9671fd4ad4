// The social paths of the maker's API stand-in: the v2 users and their graph (an account linked
// with a provider also has the circles of "api/circles.json"), follows and top friends, profile edits, the feed, the event streams with their read marks, the watch history and
// the reaction lists. Every path needs the bearer token; lists are paged from 1 with
// "X-Total-Count". Handlers run on the server's worker threads; the per-account state is under the
// service's lock.
#include <algorithm>

#include "devservices/CatalogueQuery.h"
#include "devservices/DevServer.h"
#include "devservices/MakerApiService.h"

namespace devservices {
namespace {

using json = nlohmann::json;

// Searching backwards from position 0 can match only at the start, so the rest of a long text is
// not scanned. A text shorter than the prefix gives false.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A missing member, a member that is not a string and a value that is not an object all read as
// the empty text, so callers can compare ids without checking the shape first. The contains test
// must come before the lookup, because operator[] on a const json object requires the key to
// exist.
std::string SocialText(const json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : "";
}

// The id is wrapped as a JSON string, so an element matches only if it is a string with the same
// text. Anything but an array counts as an empty list.
bool Holds(const json& list, const std::string& id) {
    return list.is_array() && std::find(list.begin(), list.end(), json(id)) != list.end();
}

// The reaction filter's clauses: "user._id:U" (who reacted) and "emoji:$in:a:b" (names joined by
// ":"); other clauses are not the reaction lists' and are ignored.
bool ReactionMatches(const json& reaction, const std::string& filter) {
    // The clauses are joined by "and": the first one that fails rejects the reaction. With
    // "user._id:u1,emoji:$in:like:wow" a "like" by u1 passes, while a "sad" by u1 or a "like" by
    // u2 does not. A filter without either clause accepts everything.
    for (const std::string& clause : SplitQueryText(filter, ',')) {
        if (StartsWith(clause, "user._id:")) {
            // The 9 is the length of "user._id:", so the rest of the clause is the wanted id. A
            // reaction without a user fails the clause.
            if (!reaction.contains("user") || SocialText(reaction["user"], "_id") != clause.substr(9)) return false;
        } else if (StartsWith(clause, "emoji:$in:")) {
            // The 10 is the length of "emoji:$in:"; what follows is split at each colon, so
            // "emoji:$in:like:wow" gives the names "like" and "wow". One equal name is enough.
            auto names = SplitQueryText(clause.substr(10), ':');
            if (std::find(names.begin(), names.end(), SocialText(reaction, "type")) == names.end()) return false;
        }
    }
    return true;
}

// The request without the "user._id:$me" clause of its filter: the history route answers with the
// account's own entries (and the fixture's, which stand for them) whatever the clause says.
httplib::Request WithoutOwnUserClause(const httplib::Request& req) {
    // The handler gets the request as const, so the filter is rewritten on a copy; the other
    // parameters stay as they came.
    httplib::Request copy = req;
    if (!req.has_param("filter")) return copy;
    std::string kept;
    for (const std::string& clause : SplitQueryText(req.get_param_value("filter"), ',')) {
        if (clause == "user._id:$me") continue;
        // The comma goes in only before a second or later clause, so dropping the first one leaves
        // no leading comma: "user._id:$me,a:b" becomes "a:b".
        kept += (kept.empty() ? "" : ",") + clause;
    }
    // The old value has to go before the new one is added, because params is a multimap and
    // emplace would otherwise leave two filters. If "user._id:$me" was the sole clause, the copy
    // ends up with no filter parameter at all.
    copy.params.erase("filter");
    if (!kept.empty()) copy.params.emplace("filter", kept);
    return copy;
}

// The result starts as an array, so a filter that keeps nothing is sent as [] and not as null.
// Kept items are copies, which callers may change without touching the source list.
json Filtered(const json& items, const std::function<bool(const json&)>& keep) {
    json kept = json::array();
    for (const auto& item : items) {
        if (keep(item)) kept.push_back(item);
    }
    return kept;
}

}  // namespace

// The graph is worked out afresh on each call, in two passes: first each user's "following" is
// completed, then "followers" and both counts are derived from it. Follows are therefore stored in
// one direction only. If account A follows user U, A's "following" gains U and U's "followers"
// gains A in the same result. The method takes the service lock itself, and that mutex is not
// recursive, so a caller must not hold it.
json MakerApiService::SocialUsers(const DevServer& server) const {
    json users = FixtureJson(server, "api/users.json", json::array());
    if (!users.is_array()) users = json::array();
    json defaults = DeviceProfile(server);
    const json circles = FixtureJson(server, "api/circles.json", json::object());
    const json circleFollowers = circles.contains("followers") ? circles["followers"] : json::array();
    // The fixtures and the default profile are read before this point; the lock is needed only for
    // the account tables below.
    std::lock_guard<std::mutex> guard(_lock);
    for (const auto& [id, account] : _accounts) {
        json profile = Profile(account, defaults);
        // The linked providers stay out of the list, since it is shown to other users as well.
        profile.erase("providers");
        auto edits = _profileEdits.find(id);
        // Edits are laid over the profile last, so an edited member replaces the default and the
        // others remain.
        if (edits != _profileEdits.end()) profile.update(edits->second);
        // An account starts with no follows here, whatever the defaults hold; the next loop adds
        // those from the circles and from _follows.
        profile["following"] = json::array();
        users.push_back(profile);
    }
    for (auto& user : users) {
        if (!user.contains("following") || !user["following"].is_array()) user["following"] = json::array();
        // Each follower named in the circles fixture follows every account in _circleAccounts. The
        // Holds test keeps an id from being listed twice when the fixture already has it.
        if (Holds(circleFollowers, SocialText(user, "_id"))) {
            for (const auto& account : _circleAccounts) {
                if (!Holds(user["following"], account)) user["following"].push_back(account);
            }
        }
        auto follows = _follows.find(SocialText(user, "_id"));
        if (follows == _follows.end()) continue;
        for (const auto& target : follows->second) {
            if (!Holds(user["following"], target)) user["following"].push_back(target);
        }
    }
    // This needs a loop of its own: a user's followers can stand anywhere in the list, so each
    // "following" must be complete before the first one is read. "followers" and both counts are
    // overwritten, so values for them in the fixture have no effect.
    for (auto& user : users) {
        json followers = json::array();
        for (const auto& other : users) {
            if (Holds(other["following"], SocialText(user, "_id"))) followers.push_back(other["_id"]);
        }
        user["followers"] = followers;
        user["followersCount"] = followers.size();
        user["followingCount"] = user["following"].size();
    }
    return users;
}

void MakerApiService::RegisterSocialRoutes(RouteTable& routes, const std::function<Handler(Handler)>& stamped) {
    DevServer& server = routes.server();
    // The handler runs with the caller's account and the users as it sees them.
    using UsersHandler = std::function<void(const httplib::Request&, httplib::Response&, const Account&, json&)>;
    // Authorisation comes first, so a refused request returns before the users are built. The
    // users are a copy made for this request: handlers may change them freely, but a change there
    // does not reach the stored state.
    auto withUsers = [this, &server, stamped](UsersHandler handler) {
        return stamped([this, &server, handler](const httplib::Request& req, httplib::Response& res) {
            auto account = Authorize(req, res);
            if (!account) return;
            json users = SocialUsers(server);
            handler(req, res, *account, users);
        });
    };
    // The pointer leads into the request's own users array. It is valid while the handler runs and
    // as long as nothing is added to that array.
    auto findUser = [](json& users, const std::string& id) -> json* {
        for (auto& user : users) {
            if (SocialText(user, "_id") == id) return &user;
        }
        return nullptr;
    };
    // "me" names the caller.
    auto idOf = [](const httplib::Request& req, const Account& account) {
        std::string id = req.matches[1].str();
        return id == "me" || id == "$me" ? account.id : id;
    };

    routes.Get("v2/users/([^/]+)", withUsers([findUser, idOf](const httplib::Request& req, httplib::Response& res,
                                                             const Account& account, json& users) {
        json* user = findUser(users, idOf(req, account));
        if (!user) return RouteTable::SendError(res, 404, "no such user");
        RouteTable::SendJson(res, 200, *user);
    }));
    routes.Get("users/me/relationships/([^/]+)",
               withUsers([this, &server, findUser](const httplib::Request& req, httplib::Response& res,
                                                   const Account& account, json& users) {
                   std::string id = req.matches[1].str();
                   json* user = findUser(users, id);
                   if (!user) return RouteTable::SendError(res, 404, "no such user");
                   json info = FixtureJson(server, "api/relationships.json", json::object());
                   // Both flags are seen from the caller: "isFollowed" means the caller follows
                   // this user, "isFollower" that this user follows the caller. A buddy needs
                   // both.
                   bool followed = Holds((*user)["followers"], account.id);
                   bool follower = Holds((*user)["following"], account.id);
                   info["isFollowed"] = followed;
                   info["isFollower"] = follower;
                   info["isBuddy"] = followed && follower;
                   // SocialUsers has already released the lock, so it can be taken again here. The
                   // count test keeps at() from throwing for an account that has no top friends
                   // yet.
                   std::lock_guard<std::mutex> guard(_lock);
                   info["isTopFriend"] = _topFriends.count(account.id) && _topFriends.at(account.id).count(id);
                   RouteTable::SendJson(res, 200, info);
               }));
    // The account's own lists, and the friends (both ways followed) of any user.
    auto relatedList = [withUsers, findUser](std::function<bool(const json& user, const std::string& id)> keep,
                                             bool idFromPath) {
        // The list holds the users for whom keep(user, id) is true, where id is the user whose
        // relations are asked for: the one in the path, or the caller. An unknown id gets 404 and
        // not an empty page.
        return withUsers([keep, idFromPath, findUser](const httplib::Request& req, httplib::Response& res,
                                                      const Account& account, json& users) {
            std::string id = idFromPath ? req.matches[1].str() : account.id;
            if (idFromPath && id == "me") id = account.id;
            if (!findUser(users, id)) return RouteTable::SendError(res, 404, "no such user");
            json list = Filtered(users, [&](const json& user) { return keep(user, id); });
            RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, list), 1);
        });
    };
    // The names describe the listed user. followerOf keeps users whose "following" has the id,
    // followedBy those whose "followers" has it, that is, those the id follows.
    auto followerOf = [](const json& user, const std::string& id) { return Holds(user["following"], id); };
    auto followedBy = [](const json& user, const std::string& id) { return Holds(user["followers"], id); };
    auto friendOf = [followerOf, followedBy](const json& user, const std::string& id) {
        return followerOf(user, id) && followedBy(user, id);
    };
    routes.Get("users/me/followers", relatedList(followerOf, false));
    routes.Get("users/me/following", relatedList(followedBy, false));
    routes.Get("users/me/buddies", relatedList(friendOf, false));
    routes.Get("users/([^/]+)/friends", relatedList(friendOf, true));
    routes.Get("users", withUsers([](const httplib::Request& req, httplib::Response& res, const Account&, json& users) {
        RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, users), 1);
    }));

    // Follows and top friends: POST adds, DELETE removes; the user must exist and not be the caller.
    auto relation = [this, withUsers, findUser](std::map<std::string, std::set<std::string>> MakerApiService::*state,
                                                bool add) {
        return withUsers([this, state, add, findUser](const httplib::Request& req, httplib::Response& res,
                                                      const Account& account, json& users) {
            std::string id = req.matches[1].str();
            if (!findUser(users, id)) return RouteTable::SendError(res, 404, "no such user");
            if (id == account.id) return RouteTable::SendError(res, 400, "not with yourself");
            {
                std::lock_guard<std::mutex> guard(_lock);
                auto& set = (this->*state)[account.id];
                if (add) {
                    set.insert(id);
                } else {
                    set.erase(id);
                }
            }
            RouteTable::SendJson(res, 200, json::object());
        });
    };
    routes.Post("users/([^/]+)/follow", relation(&MakerApiService::_follows, true));
    routes.Delete("users/([^/]+)/follow", relation(&MakerApiService::_follows, false));
    routes.Post("users/([^/]+)/topfriend", relation(&MakerApiService::_topFriends, true));
    routes.Delete("users/([^/]+)/topfriend", relation(&MakerApiService::_topFriends, false));
    // Profile edits of the caller's own profile, from the query (a PUT carries no body here).
    routes.Put("users/([^/]+)", stamped([this, idOf](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        if (idOf(req, *account) != account->id) return RouteTable::SendError(res, 403, "not your profile");
        // This stays null until a member is set, and a null value counts as empty, which is how a
        // request with none of the four parameters gets 400. A parameter that is present but blank
        // does count as an edit.
        json edits;
        for (const auto& [param, member] : {std::pair{"username", "username"}, std::pair{"firstname", "firstName"},
                                            std::pair{"lastname", "lastName"}, std::pair{"title", "description"}}) {
            if (req.has_param(param)) edits[member] = req.get_param_value(param);
        }
        if (edits.empty()) return RouteTable::SendError(res, 400, "nothing to change");
        std::lock_guard<std::mutex> guard(_lock);
        // A first edit finds a null entry, which update turns into an object. Later edits merge
        // into it, so changing the title keeps an earlier user name.
        _profileEdits[account->id].update(edits);
        RouteTable::SendJson(res, 200, json::object());
    }));

    // The event streams: every event, the events of a user (made by or aimed at them), and the
    // events made by the users a user follows; each with the caller's read mark.
    auto events = [this, &server, withUsers, findUser](int kind) {
        return withUsers([this, &server, kind, findUser](const httplib::Request& req, httplib::Response& res,
                                                         const Account& account, json& users) {
            json all = FixtureJson(server, "api/events.json", json::array());
            // The circles' events are shared with their followers only, never in the public stream.
            if (kind != 0) {
                for (const auto& event : FixtureJson(server, "api/circle-events.json", json::array())) {
                    all.push_back(event);
                }
            }
            // The route of kind 0 has no capture group, so the id may be read only for the other
            // kinds.
            std::string id = kind == 0 ? "" : req.matches[1].str();
            if (id == "me") id = account.id;
            json* user = kind == 0 ? nullptr : findUser(users, id);
            if (kind != 0 && !user) return RouteTable::SendError(res, 404, "no such user");
            json list = Filtered(all, [&](const json& event) {
                std::string creator = event.contains("creator") ? SocialText(event["creator"], "_id") : "";
                std::string target = event.contains("target") ? SocialText(event["target"], "_id") : "";
                if (kind == 1) return Holds((*user)["following"], creator);
                if (kind == 2) return creator == id || target == id;
                return true;
            });
            {
                std::lock_guard<std::mutex> guard(_lock);
                const auto read = _readEvents.find(account.id);
                for (auto& event : list) {
                    // The mark belongs to the caller, even when the stream is another user's. It
                    // is set on this request's copy, so the same event can be read for one account
                    // and unread for the next.
                    event["isRead"] = read != _readEvents.end() && read->second.count(SocialText(event, "_id")) != 0;
                }
            }
            RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, list), 1);
        });
    };
    routes.Get("v2/events", events(0));
    routes.Get("v2/users/([^/]+)/friend-events", events(1));
    routes.Get("v2/users/([^/]+)/events", events(2));
    routes.Post("events/([^/]+)/read", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        std::string id = req.matches[1].str();
        json all = FixtureJson(server, "api/events.json", json::array());
        if (Filtered(all, [&](const json& event) { return SocialText(event, "_id") == id; }).empty()) {
            return RouteTable::SendError(res, 404, "no such event");
        }
        std::lock_guard<std::mutex> guard(_lock);
        // A set holds the marks, so reading an event again has no further effect.
        _readEvents[account->id].insert(id);
        RouteTable::SendJson(res, 200, json::object());
    }));

    // The feed and the watch history, filtered, sorted and paged as the catalogue lists are.
    auto list = [this, &server, stamped](const char* fixture) {
        return stamped([this, &server, fixture](const httplib::Request& req, httplib::Response& res) {
            if (!Authorize(req, res)) return;
            RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, FixtureJson(server, fixture, json::array())), 1);
        });
    };
    routes.Get("v2/feed", list("api/feed.json"));
    // The account's own stop-watch reports, newest first, then the fixture's ("user._id:$me" in the
    // filter asks for exactly these).
    routes.Get("v2/stop-watches", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        json all = json::array();
        {
            // The entries are copied under the lock, and the fixture is read and the page built
            // after it is released.
            std::lock_guard<std::mutex> guard(_lock);
            auto own = _history.find(account->id);
            if (own != _history.end()) {
                for (auto entry = own->second.rbegin(); entry != own->second.rend(); ++entry) all.push_back(*entry);
            }
        }
        for (const auto& entry : FixtureJson(server, "api/stop-watches.json", json::array())) all.push_back(entry);
        RouteTable::SendPage(req, res, ApplyCatalogueQuery(WithoutOwnUserClause(req), all), 1);
    }));
    // One user's reactions (a "user._id:" clause in the filter) or the reactions on resources.
    routes.Get("v2/reactions", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        if (!Authorize(req, res)) return;
        std::string filter = req.get_param_value("filter");
        // Without a "user._id:" clause, or without a filter, the reactions come from the general
        // fixture and go through the catalogue query. With one, they come from the fixture of
        // users' reactions, and ReactionMatches alone decides, since it knows the form of these
        // clauses.
        if (filter.find("user._id:") == std::string::npos) {
            json all = FixtureJson(server, "api/reactions.json", json::array());
            return RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, all), 1);
        }
        json all = FixtureJson(server, "api/user-reactions.json", json::array());
        RouteTable::SendPage(req, res, Filtered(all, [&](const json& r) { return ReactionMatches(r, filter); }), 1);
    }));
}

}  // namespace devservices
