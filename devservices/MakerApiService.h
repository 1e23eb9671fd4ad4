// The maker's REST API under /api/: device accounts (register, credential login, provider link),
// the own profile (its members chosen by "fields"; the defaults of a new account come from
// api/device-profile.json), the Facebook login page with its result address, a paged resource
// list and avatars, the catalogue lists (resources, trending, zolt, deck feeds), the decks and the
// fourth-generation users paths, the statistics inbox (POST "inbox" with the string members
// "type" and "payload", kept in arrival order for tests and the host to read), the social paths
// (MakerApiSocialRoutes.cpp: users and their graph from api/users.json, the feed, the event
// streams, the watch history and reactions, with each account's follows, top friends, profile
// edits and read events) and the resource paths (MakerApiResourceRoutes.cpp: resources, comments
// and their timeline, reaction summaries, recommendations, posts that read back, bookmarks, the VR
// application ids and feedback). Requests that need an account carry
// "Authorization: Bearer TOKEN" with a token this server issued; others get 401. Every reply carries
// the server clock in "X-Server-Time". The rewards programme's paths under "brim-tokens/" are
// RewardsProgramme's, behind the same bearer check. Accounts live in memory for the server's life.
// Handlers run on the server's worker threads; the account table is locked.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devservices/RewardsProgramme.h"
#include "devservices/Service.h"

namespace devservices {

class DevServer;

class MakerApiService : public Service {
public:
    // A provider token the link route refuses with 401 (tests of a refused link).
    static constexpr const char* REJECTED_PROVIDER_TOKEN = "fb-rejected";
    // Stands for this server's YouTube image host ("http://127.0.0.1:PORT/youtube-img/") in the
    // fixtures, filled in when served: preview addresses the tiles can download.
    static constexpr const char* IMAGE_BASE_MARK = "{{YOUTUBE_IMAGE_BASE}}";
    // In the fixtures: this server's feeds (FeedsService), with a trailing slash.
    static constexpr const char* FEEDS_BASE_MARK = "{{FEEDS_BASE}}";

    std::string prefix() const override { return "/api/"; }
    void Register(RouteTable& routes) override;

    struct Account {
        std::string id;
        std::string credentials;
        std::set<std::string> providers;
    };

    // Test hooks: the account a token belongs to, and whether a token is still accepted.
    std::optional<Account> AccountOfToken(const std::string& token) const;
    void RevokeToken(const std::string& token);
    std::size_t accountCount() const;
    // The feedback forms received: the account id and the body's JSON text.
    std::vector<std::pair<std::string, std::string>> feedback() const;

    // One accepted inbox request.
    struct InboxEvent {
        std::string accountId;
        std::string type;
        std::string payload;
    };
    std::vector<InboxEvent> inboxEvents() const;
    void ClearInbox();
    // The rewards programme's state and its test hooks.
    RewardsProgramme& rewards() { return _rewards; }

private:
    void RegisterDeckAndUserRoutes(RouteTable& routes, const std::function<Handler(Handler)>& stamped);
    void RegisterSocialRoutes(RouteTable& routes, const std::function<Handler(Handler)>& stamped);
    void RegisterResourceRoutes(RouteTable& routes, const std::function<Handler(Handler)>& stamped);
    // The v2 users as the account sees them: the fixture users and every account, each with
    // "following" and "followers" from the fixture and the accounts' follows.
    nlohmann::json SocialUsers(const DevServer& server) const;
    // The fixture with every IMAGE_BASE_MARK replaced by this server's YouTube image host.
    static nlohmann::json FixtureJson(const DevServer& server, const std::string& name, nlohmann::json fallback);
    std::optional<Account> Authorize(const httplib::Request& req, httplib::Response& res) const;
    std::string IssueToken(const std::string& accountId);
    static nlohmann::json DeviceProfile(const DevServer& server);
    static nlohmann::json Profile(const Account& account, const nlohmann::json& defaults);

    mutable std::mutex _lock;
    std::map<std::string, Account> _accounts;       // by id
    std::map<std::string, std::string> _tokens;     // token -> account id
    int _nextId = 1;
    std::vector<InboxEvent> _inbox;
    // Per account id: the users it follows, its top friends, its profile edits, the events it read.
    std::map<std::string, std::set<std::string>> _follows;
    std::map<std::string, std::set<std::string>> _topFriends;
    std::map<std::string, nlohmann::json> _profileEdits;
    std::map<std::string, std::set<std::string>> _readEvents;
    // The accounts linked with a provider, whom the circles fixture's followers follow.
    std::set<std::string> _circleAccounts;
    // Posts: comments per resource, reacting accounts per (resource, reaction), the stop-watch
    // reports and bookmarks (by resource id) per account, and the feedback forms.
    std::map<std::string, std::vector<nlohmann::json>> _comments;
    std::map<std::pair<std::string, std::string>, std::set<std::string>> _reactions;
    std::map<std::string, std::vector<nlohmann::json>> _history;
    std::map<std::string, std::map<std::string, nlohmann::json>> _bookmarks;
    std::vector<std::pair<std::string, std::string>> _feedback;
    RewardsProgramme _rewards;
};

}  // namespace devservices
