/*
 * Answers the account, login, deck, user and catalogue requests of an API from JSON fixtures plus
 * state held in memory. Register wraps each handler so that its response carries the server time,
 * then hands the same wrapper to the other route groups. A client registers or logs in to get a
 * token, sends it as a bearer token, and Authorize turns it back into a copy of the account.
 * Accounts, tokens, follows and inbox events are shared between requests under _lock, which is not
 * recursive, so code holding it must not call IssueToken or AccountOfToken.
 */
#include "devservices/MakerApiService.h"

#include <random>

#include "devservices/CatalogueQuery.h"
#include "devservices/DevServer.h"
#include "devservices/VideoService.h"

namespace devservices {
namespace {

// Gives two digits per byte, so 24 bytes make a text of 48. The generator is one static object
// shared by all callers, and the function's own mutex keeps concurrent requests from corrupting
// its state.
std::string RandomHex(std::size_t bytes) {
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        // The low byte of the draw is split into two halves: 0xa7 gives digits[10] and digits[7],
        // "a7".
        auto value = static_cast<unsigned>(generator() & 0xff);
        text.push_back(digits[value >> 4]);
        text.push_back(digits[value & 0xf]);
    }
    return text;
}

// An empty body counts as an empty object and malformed text becomes null instead of throwing.
// StringMember finds nothing in either, so callers need one check for a missing member and a
// broken body alike.
nlohmann::json BodyJson(const httplib::Request& req) {
    if (req.body.empty()) return nlohmann::json::object();
    auto parsed = nlohmann::json::parse(req.body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

// A member that must be a JSON string: its text, or nothing for any other kind (an array included,
// which is what a client sends when it splits a text at its commas).
std::optional<std::string> StringMember(const nlohmann::json& body, const char* name) {
    if (!body.is_object() || !body.contains(name) || !body[name].is_string()) return std::nullopt;
    return body[name].get<std::string>();
}

// The members of a profile that the "fields" parameter names ("_id" always); every member without it.
nlohmann::json SelectFields(const httplib::Request& req, const nlohmann::json& profile) {
    // The profile is const here, so "_id" must exist before it is indexed below; Profile sets it.
    if (!req.has_param("fields")) return profile;
    nlohmann::json selected = {{"_id", profile["_id"]}};
    std::string fields = req.get_param_value("fields");
    std::size_t start = 0;
    // Splits at commas without trimming: "username,providers" yields "username" from 0 and
    // "providers" from 9, then stops as no comma follows. Names the profile lacks are skipped. The
    // <= lets a trailing comma produce one last empty name, which is looked up like the others.
    while (start <= fields.size()) {
        std::size_t comma = fields.find(',', start);
        std::string name = fields.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (profile.contains(name)) selected[name] = profile[name];
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return selected;
}

// "skip" and "limit" of the fourth-generation lists (all when missing), after "q" on the title.
nlohmann::json SkipLimit(const httplib::Request& req, const nlohmann::json& items) {
    auto number = [&](const char* name, long fallback) {
        try {
            // stol throws on text that is no number or does not fit a long, and the fallback then
            // applies as if the parameter were missing.
            return req.has_param(name) ? std::stol(req.get_param_value(name)) : fallback;
        } catch (...) {
            return fallback;
        }
    };
    // Negative values are clamped to 0, so a negative skip starts at the first item and a negative
    // limit gives an empty page.
    long skip = std::max(0L, number("skip", 0));
    long limit = std::max(0L, number("limit", 1000000));
    nlohmann::json page = nlohmann::json::array();
    long index = 0;
    for (const auto& item : ApplyCatalogueQuery(req, items)) {
        // Counts positions after the query has been applied. With skip 2 and limit 3, positions 0
        // and 1 are passed over, 2 to 4 are taken, and the loop ends at 5.
        if (index++ < skip) continue;
        if (static_cast<long>(page.size()) >= limit) break;
        page.push_back(item);
    }
    return page;
}

}  // namespace

// The handlers keep a reference to the server, so it must outlive the route table's use of them.
void MakerApiService::RegisterDeckAndUserRoutes(RouteTable& routes, const std::function<Handler(Handler)>& stamped) {
    DevServer& server = routes.server();
    auto decks = [&server](const httplib::Request& req, httplib::Response& res) {
        RouteTable::SendJson(res, 200, SkipLimit(req, FixtureJson(server, "api/decks.json", nlohmann::json::array())));
    };
    routes.Get("v2/decks", stamped(decks));
    routes.Get("v2/users/me/decks", stamped([this, decks](const httplib::Request& req, httplib::Response& res) {
        // Authorize has already written the 401 when it returns nothing, so there is nothing left
        // to send. The list itself is the same as the one served without a token.
        if (Authorize(req, res)) decks(req, res);
    }));
    routes.Get("v2/decks/([^/]+)", stamped([&server](const httplib::Request& req, httplib::Response& res) {
        for (const auto& deck : FixtureJson(server, "api/decks.json", nlohmann::json::array())) {
            if (deck.value("_id", "") == req.matches[1].str()) return RouteTable::SendJson(res, 200, deck);
        }
        RouteTable::SendError(res, 404, "no such deck");
    }));

    // Fourth-generation users: profiles by id from api/users-v4.json, the own profile, the
    // recommendations (every known user) and the follow and top-friend relations (accepted, not kept).
    routes.Get("v4/users", stamped([this](const httplib::Request& req, httplib::Response& res) {
        if (auto account = Authorize(req, res)) {
            RouteTable::SendJson(res, 200, {{"id", account->id}, {"displayName", account->id}});
        }
    }));
    routes.Get("v4/users/recommendations", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        if (!Authorize(req, res)) return;
        nlohmann::json users = FixtureJson(server, "api/users-v4.json", nlohmann::json::object());
        nlohmann::json all = nlohmann::json::array();
        // The fixture is an object keyed by user id and the list needs an array, so only the
        // values are kept. The JSON library iterates keys in sorted order, which makes the
        // starting order that of the ids.
        for (const auto& [id, user] : users.items()) all.push_back(user);
        RouteTable::SendJson(res, 200, SkipLimit(req, all));
    }));
    // The group (.+) also takes slashes, so an id containing one still reaches the lookup whole.
    routes.Get("v4/users/(.+)/profile", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        if (!Authorize(req, res)) return;
        auto users = FixtureJson(server, "api/users-v4.json", nlohmann::json::object());
        auto found = users.find(req.matches[1].str());
        if (found == users.end()) return RouteTable::SendError(res, 404, "no such user");
        RouteTable::SendJson(res, 200, *found);
    }));
    auto relation = [this](const httplib::Request& req, httplib::Response& res) {
        if (Authorize(req, res)) RouteTable::SendJson(res, 200, nlohmann::json::object());
    };
    for (const char* path : {"v4/users/(.+)/follow", "v4/users/(.+)/topfriend"}) {
        routes.Post(path, stamped(relation));
        routes.Delete(path, stamped(relation));
    }
}

void MakerApiService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    // The header is set before the handler runs, so error answers carry it as well. The wrapper
    // holds its own copy of the handler, which lets it outlive this call.
    auto stamped = [&server](Handler handler) {
        return [&server, handler](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Server-Time", std::to_string(server.serverTimeMs()));
            handler(req, res);
        };
    };

    routes.Post("v2/register/corvalin", stamped([this, &server](const httplib::Request&, httplib::Response& res) {
        Account account;
        std::string token;
        {
            // The block ends the lock before IssueToken takes it again; holding it across that
            // call would deadlock. The id is drawn and the account stored under one lock, so two
            // registrations at once cannot share a number.
            std::lock_guard<std::mutex> guard(_lock);
            account.id = "dev-" + std::to_string(_nextId++);
            account.credentials = RandomHex(24);
            _accounts[account.id] = account;
        }
        token = IssueToken(account.id);
        nlohmann::json profile = Profile(account, DeviceProfile(server));
        // Hands the client the generated credentials, which it must keep to log in later through
        // v2/auth/corvalin.
        profile["provider"] = {{"name", "corvalin"}, {"id", account.credentials}};
        RouteTable::SendJson(res, 200, {{"session_token", token}, {"profile", profile}});
    }));

    routes.Post("v2/auth/corvalin", stamped([this](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> given = StringMember(BodyJson(req), "credentials");
        if (!given) return RouteTable::SendError(res, 400, "credentials must be a string");
        std::string credentials = *given;
        std::optional<std::string> id;
        {
            std::lock_guard<std::mutex> guard(_lock);
            // Credentials are not a key of the map, so the accounts are searched one by one. An
            // empty string is kept from matching and ends in the 401, while a missing or
            // non-string member has already been answered with 400.
            for (const auto& [accountId, account] : _accounts) {
                if (!credentials.empty() && account.credentials == credentials) id = accountId;
            }
        }
        if (!id) return RouteTable::SendError(res, 401, "unknown credentials");
        // Each login adds a token and leaves the account's earlier ones working.
        RouteTable::SendJson(res, 200, {{"session_token", IssueToken(*id)}});
    }));

    routes.Get("users/me", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (account) RouteTable::SendJson(res, 200, SelectFields(req, Profile(*account, DeviceProfile(server))));
    }));

    routes.Post("v2/users/me/providers", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        nlohmann::json body = BodyJson(req);
        std::optional<std::string> name = StringMember(body, "name");
        std::optional<std::string> token = StringMember(body, "token");
        if (!name || name->empty() || !token || token->empty()) {
            return RouteTable::SendError(res, 400, "name and token are required strings");
        }
        if (*token == REJECTED_PROVIDER_TOKEN) return RouteTable::SendError(res, 401, "provider token refused");
        // Read before the lock is taken, so other requests do not wait on file access.
        const nlohmann::json circles = FixtureJson(server, "api/circles.json", nlohmann::json::object());
        {
            std::lock_guard<std::mutex> guard(_lock);
            // Authorize returned a copy, so the new provider has to be written to the stored
            // account for later requests to see it.
            _accounts[account->id].providers.insert(*name);
            // A linked account brings its circles along, once: whom it follows, and who follows it.
            if (_circleAccounts.insert(account->id).second && circles.contains("following") &&
                circles["following"].is_array()) {
                for (const auto& id : circles["following"]) {
                    // Entries that are not strings are skipped, since get would throw on them.
                    if (id.is_string()) _follows[account->id].insert(id.get<std::string>());
                }
            }
        }
        RouteTable::SendJson(res, 200, {{"session_token", IssueToken(account->id)}});
    }));

    // Usage events: both members must be strings (a payload split into an array is refused).
    routes.Post("inbox", stamped([this](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        nlohmann::json body = BodyJson(req);
        std::optional<std::string> type = StringMember(body, "type");
        std::optional<std::string> payload = StringMember(body, "payload");
        if (!type || !payload) return RouteTable::SendError(res, 400, "type and payload are required strings");
        {
            std::lock_guard<std::mutex> guard(_lock);
            // Events are appended in order of arrival and stay until ClearInbox.
            _inbox.push_back({account->id, *type, *payload});
        }
        RouteTable::SendJson(res, 200, {{"success", true}});
    }));

    // The Facebook login page: here it stands for a login already made and sends the browser on to
    // the result address with a provider token, as the real page does once the user has logged in.
    routes.Get("v2/auth/facebook", stamped([](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("fbtoken_only") != "1") return RouteTable::SendError(res, 400, "fbtoken_only=1 expected");
        // The token is new on each visit and is not recorded. The providers route needs no record
        // of it, as it takes any non-empty token other than REJECTED_PROVIDER_TOKEN.
        res.set_redirect("/api/v2/auth/result?fbtoken=fb-dev-" + RandomHex(12));
    }));
    routes.Get("v2/auth/result", stamped([](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Logged in. You can close this page.</body></html>", "text/html");
    }));

    // The catalogue lists: the resource list (also as "trending" and "v2/resources"), the ranked
    // list ("zolt", "v2/zolt") and the deck source "v2/feeds/top", each filtered, sorted and paged
    // from 1 by the request's query.
    auto catalogue = [&server, stamped](const char* fixture) {
        return stamped([&server, fixture](const httplib::Request& req, httplib::Response& res) {
            auto items = FixtureJson(server, fixture, nlohmann::json::array());
            RouteTable::SendPage(req, res, ApplyCatalogueQuery(req, items), 1);
        });
    };
    routes.Get("resources", catalogue("api/resources.json"));
    routes.Get("trending", catalogue("api/resources.json"));
    routes.Get("v2/resources", catalogue("api/resources.json"));
    routes.Get("zolt", catalogue("api/zolt.json"));
    routes.Get("v2/zolt", catalogue("api/zolt.json"));
    routes.Get("v2/feeds/top", catalogue("api/feed-top.json"));
    RegisterDeckAndUserRoutes(routes, stamped);
    RegisterSocialRoutes(routes, stamped);
    RegisterResourceRoutes(routes, stamped);
    // The rewards routes get the caller through this callback, which uses the same token check as
    // the routes here. When it returns nothing, the 401 is already in the response.
    _rewards.Register(routes, stamped, [this](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        return account ? std::optional<RewardsProgramme::Caller>({account->id, account->providers}) : std::nullopt;
    });

    // The user id in the path is not looked at: one picture serves all users.
    routes.Get("users/([^/]+)/avatar", stamped([&server](const httplib::Request&, httplib::Response& res) {
        auto image = server.fixtures().Read("api/avatar.png");
        if (!image) return RouteTable::SendError(res, 404, "no avatar");
        res.set_content(*image, "image/png");
    }));
}

// The marks are replaced in the raw text before parsing, so they work at any depth of the JSON. A
// file that is missing, malformed or just null gives the fallback. Any other kind is returned as
// it is, even when it differs from the fallback's kind.
nlohmann::json MakerApiService::FixtureJson(const DevServer& server, const std::string& name,
                                            nlohmann::json fallback) {
    auto text = server.fixtures().Read(name);
    if (text) *text = VideoService::ReplaceMark(std::move(*text), IMAGE_BASE_MARK, server.baseUrl() + "/youtube-img/");
    if (text) *text = VideoService::ReplaceMark(std::move(*text), FEEDS_BASE_MARK, server.baseUrl() + "/feeds/");
    auto parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    return parsed.is_discarded() || parsed.is_null() ? fallback : parsed;
}

// Writes the 401 itself on failure, so a caller returns without answering again. The account is a
// copy taken under the lock: reading it needs no lock, and changing it does not alter the stored
// one.
std::optional<MakerApiService::Account> MakerApiService::Authorize(const httplib::Request& req,
                                                                   httplib::Response& res) const {
    std::string header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    std::optional<Account> account;
    // rfind with position 0 tests just the start of the header. "Bearer abc" passes and leaves
    // "abc" after 7 characters; the scheme's case and its single space must match exactly.
    if (header.rfind(scheme, 0) == 0) account = AccountOfToken(header.substr(scheme.size()));
    if (!account) RouteTable::SendError(res, 401, "unauthorized");
    return account;
}

// Takes _lock itself, so it must be called without it. Tokens map to the account id, and one
// account may have several at once.
std::string MakerApiService::IssueToken(const std::string& accountId) {
    std::string token = RandomHex(24);
    std::lock_guard<std::mutex> guard(_lock);
    _tokens[token] = accountId;
    return token;
}

nlohmann::json MakerApiService::DeviceProfile(const DevServer& server) {
    auto text = server.fixtures().Read("api/device-profile.json");
    auto parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Anything but an object becomes an empty one, because Profile assigns members by name and
    // that would throw on an array or a text.
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

nlohmann::json MakerApiService::Profile(const Account& account, const nlohmann::json& defaults) {
    nlohmann::json providers = nlohmann::json::array();
    for (const auto& name : account.providers) providers.push_back({{"name", name}});
    // The defaults go in first, so the account's own id, name and providers replace members of the
    // same name while the rest of the device profile stays.
    nlohmann::json profile = defaults;
    profile["_id"] = account.id;
    profile["username"] = account.id;
    profile["providers"] = providers;
    return profile;
}

// Returns a copy, so the caller can walk it while requests go on adding events.
std::vector<MakerApiService::InboxEvent> MakerApiService::inboxEvents() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _inbox;
}

void MakerApiService::ClearInbox() {
    std::lock_guard<std::mutex> guard(_lock);
    _inbox.clear();
}

std::optional<MakerApiService::Account> MakerApiService::AccountOfToken(const std::string& token) const {
    std::lock_guard<std::mutex> guard(_lock);
    auto it = _tokens.find(token);
    if (it == _tokens.end()) return std::nullopt;
    // The token leads to an id and the id to the account, so a provider linked later shows up
    // under tokens issued before it.
    auto account = _accounts.find(it->second);
    if (account == _accounts.end()) return std::nullopt;
    return account->second;
}

// An unknown token is ignored and the account's other tokens stay valid. A request that has
// already passed Authorize finishes with its copy of the account.
void MakerApiService::RevokeToken(const std::string& token) {
    std::lock_guard<std::mutex> guard(_lock);
    _tokens.erase(token);
}

std::size_t MakerApiService::accountCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _accounts.size();
}

}  // namespace devservices
