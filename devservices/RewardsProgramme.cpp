/*
 * Keeps a rewards account for each caller and serves the routes that read the profile, claim
 * offers, redeem coins and record activities. Register stores the server and the prefix and wires
 * the routes; except for the icons, each one passes through authorize first, and the account id it
 * yields selects the state to work on. Offers, vendors and redeem options are read from the
 * fixtures on each request, while balances, claims, redemptions and activities live in memory
 * under _lock. AccountState expects that lock to be held already, so a method takes it before
 * asking for an account.
 */
#include "devservices/RewardsProgramme.h"

#include <chrono>

#include "devservices/DevServer.h"
#include "devservices/PhotoPictures.h"

namespace devservices {
namespace {

// Paths as the fixture reader takes them. The code expects an object in PROFILE and VENDORS, an
// array of offers in OFFERS, and in OPTIONS an object that maps each vendor to its array of
// options.
constexpr const char* PROFILE = "api/brim-tokens/profile.json";
constexpr const char* OFFERS = "api/brim-tokens/offers.json";
constexpr const char* VENDORS = "api/brim-tokens/vendors.json";
constexpr const char* OPTIONS = "api/brim-tokens/redeem-options.json";

// The fixture as JSON, "{{API_BASE}}" replaced by the address the request came to; null when the
// fixture is missing or broken.
nlohmann::json RewardsFixture(const DevServer& server, const httplib::Request& req, const std::string& prefix,
                       const char* name) {
    auto text = server.fixtures().Read(name);
    if (!text) return nullptr;
    const std::string marker = "{{API_BASE}}";
    const std::string base = "http://" + req.get_header_value("Host") + prefix;
    std::string filled = *text;
    // The search goes on behind the inserted address, so the replacement itself is not scanned
    // again.
    for (std::size_t at = filled.find(marker); at != std::string::npos; at = filled.find(marker, at + base.size())) {
        filled.replace(at, marker.size(), base);
    }
    // With exceptions off, broken JSON gives a discarded value instead of a throw. It is turned
    // into null so that callers need only one check, and a loop over it runs zero times.
    auto parsed = nlohmann::json::parse(filled, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

// An empty body counts as {}, so a request whose fields are all optional may come without one.
// Broken JSON becomes null, which fails the callers' is_object check and ends in a 400.
nlohmann::json RewardsBody(const httplib::Request& req) {
    if (req.body.empty()) return nlohmann::json::object();
    auto parsed = nlohmann::json::parse(req.body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

long long RewardsNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An offer without "passiveIncome" counts as one-time.
bool IsOneTime(const nlohmann::json& offer) { return !offer.value("passiveIncome", false); }

}  // namespace

// The handlers run long after this returns, so they capture stamped, authorize and the prefix by
// value, but this object and the server by reference. Both must outlive the routes.
void RewardsProgramme::Register(RouteTable& routes, const std::function<Handler(Handler)>& stamped,
                                Authorize authorize) {
    DevServer& server = routes.server();
    const std::string prefix = routes.prefix();
    // SetBalance has no request to take the server from and does nothing until this is set.
    // Offers, Switch, Redeem and Track need _prefix to fill in fixture addresses.
    _server = &server;
    _prefix = prefix;
    // Every route runs behind the bearer check with the account id.
    using Route = std::function<void(const httplib::Request&, httplib::Response&, const std::string&)>;
    // Wraps a handler so that it runs only when authorize yields a caller; otherwise the handler
    // is skipped and the response stays as authorize left it. The account id comes from that
    // caller, not from the request's path or body, so a request reaches only its own account.
    auto authorized = [stamped, authorize](Route handler) {
        return stamped([authorize, handler](const httplib::Request& req, httplib::Response& res) {
            if (auto caller = authorize(req, res)) handler(req, res, caller->accountId);
        });
    };

    routes.Get("brim-tokens/profile", authorized([this, &server](const httplib::Request&, httplib::Response& res,
                                                                 const std::string& account) {
        RouteTable::SendJson(res, 200, ProfileJson(server, account));
    }));
    routes.Post("brim-tokens/profile", authorized([this, &server](const httplib::Request& req, httplib::Response& res,
                                                                  const std::string& account) {
        UpdateProfile(req, res, server, account);
    }));
    routes.Get("brim-tokens/offers", authorized([this, &server](const httplib::Request& req, httplib::Response& res,
                                                                const std::string& account) {
        std::string all = req.get_param_value("all");
        // The parameter is required: a missing one reads as an empty string and ends in the 400 as
        // well.
        if (all != "true" && all != "false") return RouteTable::SendError(res, 400, "all must be true or false");
        RouteTable::SendJson(res, 200, Offers(req, server, account, all == "true"));
    }));
    // This route calls authorize itself because Switch needs the whole caller, with its linked
    // providers, and the wrapper above passes on the account id only.
    routes.Post("brim-tokens/offers/([^/]+)/switch",
                stamped([this, &server, authorize](const httplib::Request& req, httplib::Response& res) {
                    if (auto caller = authorize(req, res)) Switch(req, res, server, *caller);
                }));
    routes.Get("brim-tokens/redeem/vendors",
               authorized([&server, prefix](const httplib::Request& req, httplib::Response& res, const std::string&) {
                   nlohmann::json vendors = RewardsFixture(server, req, prefix, VENDORS);
                   if (!vendors.is_object()) return RouteTable::SendError(res, 500, "no vendors");
                   RouteTable::SendJson(res, 200, vendors);
               }));
    routes.Get("brim-tokens/redeem/available", authorized([this](const httplib::Request& req, httplib::Response& res,
                                                                 const std::string& account) {
        // Negative numbers are raised to 0, so -1 can only mean that std::stol threw, for a
        // missing or non-numeric value or one out of range. "-5" gives 0, "abc" gives -1 and then
        // the 400.
        auto number = [&](const char* name) {
            try {
                return std::max(0L, std::stol(req.get_param_value(name)));
            } catch (...) {
                return -1L;
            }
        };
        long limit = number("limit"), skip = number("skip");
        if (limit < 0 || skip < 0) return RouteTable::SendError(res, 400, "limit and skip must be numbers");
        nlohmann::json page = nlohmann::json::array();
        std::lock_guard<std::mutex> guard(_lock);
        const auto& redeemed = _accounts[account].redeemed;
        // Redeem appends, so the page runs from the oldest redemption. With 4 entries, skip 2 and
        // limit 3 give the entries at 2 and 3; a skip past the end or a limit of 0 gives an empty
        // array.
        for (long i = skip; i < static_cast<long>(redeemed.size()) && static_cast<long>(page.size()) < limit; ++i) {
            page.push_back(redeemed[static_cast<std::size_t>(i)]);
        }
        RouteTable::SendJson(res, 200, page);
    }));
    // The vendor is the second group and may contain slashes. The first group, giftcard or
    // charity, must be one of the two but does not change the answer.
    routes.Get("brim-tokens/redeem-options/(giftcard|charity)/(.+)",
               authorized([&server, prefix](const httplib::Request& req, httplib::Response& res, const std::string&) {
                   nlohmann::json options = RewardsFixture(server, req, prefix, OPTIONS);
                   std::string vendor = req.matches[2].str();
                   if (!options.is_object() || !options.contains(vendor)) {
                       return RouteTable::SendError(res, 404, "no such vendor");
                   }
                   RouteTable::SendJson(res, 200, options[vendor]);
               }));
    routes.Post("brim-tokens/redeem/(giftcard|charity)/(.+)",
                authorized([this, &server](const httplib::Request& req, httplib::Response& res,
                                           const std::string& account) { Redeem(req, res, server, account); }));
    routes.Post("brim-tokens/activities",
                authorized([this, &server](const httplib::Request& req, httplib::Response& res,
                                           const std::string& account) { Track(req, res, server, account); }));
    // The only route without authorize. The name is not looked up: the disc's colour comes from
    // its hash.
    routes.Get("brim-tokens/icons/([A-Za-z0-9-]+)", stamped([](const httplib::Request& req, httplib::Response& res) {
        res.set_content(PhotoPictures::Avatar(req.matches[1].str()), "image/jpeg");
    }));
}

// Finds the account or creates it with the starting values of the profile fixture; without a
// readable fixture it starts from Account's defaults. The caller must hold _lock: this method does
// not take it, since a std::mutex must not be locked twice by one thread. The reference points
// into _accounts and is to be used only while the lock is held.
RewardsProgramme::Account& RewardsProgramme::AccountState(const DevServer& server, const std::string& accountId) {
    auto found = _accounts.find(accountId);
    if (found != _accounts.end()) return found->second;
    auto text = server.fixtures().Read(PROFILE);
    nlohmann::json profile = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    Account account;
    if (profile.is_object()) {
        account.total = profile["earningsStatus"].value("total", 0);
        account.confirmed = profile["earningsStatus"].value("confirmed", 0);
        account.adEnabled = profile.value("adEnabled", false);
        account.birthYear = profile.value("birthYear", 0);
    }
    // The fixture only matters at this moment: once stored, the account is returned by the lookup
    // above, and later edits of the fixture do not change its balance.
    return _accounts.emplace(accountId, account).first->second;
}

// The fixture supplies the fields that are the same for everyone, and the caller's own values are
// written over it. With a missing or broken fixture the answer still holds the fields set below.
nlohmann::json RewardsProgramme::ProfileJson(const DevServer& server, const std::string& accountId) {
    auto text = server.fixtures().Read(PROFILE);
    nlohmann::json profile = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!profile.is_object()) profile = nlohmann::json::object();
    // Taken only after the file has been read and parsed, so other requests do not wait for that
    // work.
    std::lock_guard<std::mutex> guard(_lock);
    const Account& account = AccountState(server, accountId);
    profile["_id"] = "bt-" + accountId;
    profile["userId"] = accountId;
    // Sent as a string of milliseconds, unlike the times in Redeem, which are numbers.
    profile["updatedTs"] = std::to_string(RewardsNowMs());
    profile["adEnabled"] = account.adEnabled;
    profile["birthYear"] = account.birthYear;
    profile["earningsStatus"] = {{"total", account.total}, {"confirmed", account.confirmed}};
    return profile;
}

// Without all, one-time offers the account has claimed are left out. Passive offers stay listed
// either way, as they can be switched off again, with "selected" telling their state. A missing or
// broken fixture gives an empty list.
nlohmann::json RewardsProgramme::Offers(const httplib::Request& req, const DevServer& server,
                                        const std::string& accountId, bool all) {
    nlohmann::json offers = RewardsFixture(server, req, _prefix, OFFERS);
    nlohmann::json listed = nlohmann::json::array();
    if (!offers.is_array()) return listed;
    std::lock_guard<std::mutex> guard(_lock);
    const Account& account = AccountState(server, accountId);
    for (nlohmann::json offer : offers) {
        bool claimed = account.claimed.count(offer.value("offerId", "")) != 0;
        if (claimed && IsOneTime(offer) && !all) continue;
        offer["selected"] = claimed;
        listed.push_back(offer);
    }
    return listed;
}

// Applies all the fields or none. A body of the wrong shape ends in a 400, while an unknown field
// or an unacceptable value is answered with status 200 and success false. An empty body changes
// nothing and succeeds.
void RewardsProgramme::UpdateProfile(const httplib::Request& req, httplib::Response& res, const DevServer& server,
                                     const std::string& accountId) {
    nlohmann::json body = RewardsBody(req);
    if (!body.is_object()) return RouteTable::SendError(res, 400, "the body must be an object");
    // The types are checked in a pass of their own, so the loop below can call get<std::string>
    // without a throw.
    for (const auto& [name, value] : body.items()) {
        if (!value.is_string()) return RouteTable::SendError(res, 400, "profile values must be strings: " + name);
    }
    std::lock_guard<std::mutex> guard(_lock);
    // A copy, not a reference: an early return further down drops it, and the stored account keeps
    // its old values even if earlier fields were fine.
    Account changed = AccountState(server, accountId);
    for (const auto& [name, value] : body.items()) {
        std::string text = value.get<std::string>();
        if (name == "adEnabled") {
            if (text != "true" && text != "false") return RouteTable::SendJson(res, 200, {{"success", false}});
            changed.adEnabled = text == "true";
        } else if (name == "birthYear") {
            // Digits only and at most four of them, so std::stoi can neither throw nor overflow:
            // "1990" is taken, while "", "-5" and "19900" are refused.
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4) {
                return RouteTable::SendJson(res, 200, {{"success", false}});
            }
            changed.birthYear = std::stoi(text);
        } else if (name == "earningsStatus") {
            // The value is JSON inside a string, such as {"total": 50, "confirmed": 20} written as
            // text, and needs a second parse. Both numbers must be there.
            auto status = nlohmann::json::parse(text, nullptr, false);
            // is_object has to come first, because operator[] with a key throws on other kinds of
            // value. On an object, a missing key is inserted as null and fails the integer test.
            if (!status.is_object() || !status["total"].is_number_integer() ||
                !status["confirmed"].is_number_integer()) {
                return RouteTable::SendJson(res, 200, {{"success", false}});
            }
            changed.total = status["total"].get<int>();
            changed.confirmed = status["confirmed"].get<int>();
        } else {
            return RouteTable::SendJson(res, 200, {{"success", false}});
        }
    }
    _accounts[accountId] = changed;
    RouteTable::SendJson(res, 200, {{"success", true}});
}

// Claims a one-time offer or flips a passive one; "newState" tells whether this call turned the
// offer on. Both kinds are kept in the account's claimed set, from which Offers derives
// "selected".
void RewardsProgramme::Switch(const httplib::Request& req, httplib::Response& res, const DevServer& server,
                              const Caller& caller) {
    nlohmann::json body = RewardsBody(req);
    if (!body.is_object() || (body.contains("override") && !body["override"].is_boolean())) {
        return RouteTable::SendError(res, 400, "the body must be {} or {\"override\": bool}");
    }
    std::string offerId = req.matches[1].str();
    nlohmann::json offers = RewardsFixture(server, req, _prefix, OFFERS);
    // Points into offers, which must stay alive and unchanged until the reward is read below. If
    // an id is repeated, the last match wins.
    const nlohmann::json* offer = nullptr;
    for (const auto& candidate : offers) {
        if (candidate.value("offerId", "") == offerId) offer = &candidate;
    }
    if (!offer) return RouteTable::SendError(res, 404, "no such offer");
    // The Facebook confirmation is earned by a linked Facebook login.
    if (offerId == "corvalin-confirm-facebook" && !caller.providers.count("facebook")) {
        return RouteTable::SendJson(res, 200, {{"newState", false}});
    }
    std::lock_guard<std::mutex> guard(_lock);
    Account& account = AccountState(server, caller.accountId);
    // A one-time offer pays once; a passive one is switched on and off, paying nothing here.
    if (IsOneTime(*offer)) {
        // insert reports whether the id was new, and that is what limits the reward to one
        // payment. With a reward of 50, the first call adds 50 and answers true; a second adds
        // nothing and answers false. Only total grows, confirmed does not.
        bool fresh = account.claimed.insert(offerId).second;
        if (fresh) account.total += offer->value("reward", 0);
        return RouteTable::SendJson(res, 200, {{"newState", fresh}});
    }
    bool on = !account.claimed.count(offerId);
    if (on) {
        account.claimed.insert(offerId);
    } else {
        account.claimed.erase(offerId);
    }
    RouteTable::SendJson(res, 200, {{"newState", on}});
}

// Buys one of the vendor's options with the account's coins and records it in the list that
// redeem/available pages through. A malformed body is a 400 and an unknown vendor a 404; an amount
// the vendor does not offer, or one above the balance, is answered with status 200 and success
// false.
void RewardsProgramme::Redeem(const httplib::Request& req, httplib::Response& res, const DevServer& server,
                              const std::string& accountId) {
    nlohmann::json body = RewardsBody(req);
    // operator[] inserts null for a missing key, so absent fields fail the type tests like wrong
    // ones. Only email may be left out.
    if (!body.is_object() || !body["coins"].is_number_integer() || !body["confirmed"].is_boolean() ||
        (body.contains("email") && !body["email"].is_string())) {
        return RouteTable::SendError(res, 400, "coins (number), confirmed (bool) and email (string) expected");
    }
    std::string vendor = req.matches[2].str();
    int coins = body["coins"].get<int>();
    nlohmann::json options = RewardsFixture(server, req, _prefix, OPTIONS);
    if (!options.is_object() || !options.contains(vendor)) return RouteTable::SendError(res, 404, "no such vendor");
    const nlohmann::json* card = nullptr;
    for (const auto& option : options[vendor]) {
        // The option is chosen by its exact price in coins. The pointer refers into options, which
        // has to outlive the use of card below.
        if (option.value("coins", -1) == coins) card = &option;
    }
    std::lock_guard<std::mutex> guard(_lock);
    Account& account = AccountState(server, accountId);
    // The test and the subtraction happen under one hold of the lock, so two requests at once
    // cannot spend the same coins. From a total of 100, an option of 50 can be bought twice and
    // the third attempt is refused.
    if (!card || coins > account.total) return RouteTable::SendJson(res, 200, {{"success", false}});
    account.total -= coins;
    long long now = RewardsNowMs();
    bool charity = req.matches[1].str() == "charity";
    // A gift card gets a code from a counter shared by all accounts, so no two cards of this
    // object get the same one: with _nextCode at 5 the code is DEV-1005. A donation has an empty
    // code and leaves the counter alone.
    account.redeemed.push_back({{"amount", card->value("currencyEquivalent", 0)},
                                {"code", charity ? "" : "DEV-" + std::to_string(1000 + _nextCode++)},
                                {"vendor", vendor},
                                {"status", charity ? "donated" : "released"},
                                {"createTs", now},
                                {"releasedToUserId", accountId},
                                {"updatedTs", now}});
    RouteTable::SendJson(res, 200, {{"success", true}});
}

// Records an activity if its offer exists in the fixture. For an unknown offer nothing is stored
// and success is false. The balance is not affected.
void RewardsProgramme::Track(const httplib::Request& req, httplib::Response& res, const DevServer& server,
                             const std::string& accountId) {
    nlohmann::json body = RewardsBody(req);
    if (!body.is_object() || !body["offerId"].is_string() || !body["type"].is_string() ||
        !body["data"].is_object()) {
        return RouteTable::SendError(res, 400, "offerId, type (strings) and data (object) expected");
    }
    bool known = false;
    for (const auto& offer : RewardsFixture(server, req, _prefix, OFFERS)) {
        known = known || offer.value("offerId", "") == body["offerId"].get<std::string>();
    }
    std::lock_guard<std::mutex> guard(_lock);
    // The whole body is kept, with any extra fields, together with the account that sent it.
    if (known) _activities.push_back({accountId, body});
    RouteTable::SendJson(res, 200, {{"success", known}});
}

// Returns a copy made under the lock, so the caller can read it while requests go on adding
// activities.
std::vector<RewardsProgramme::Activity> RewardsProgramme::activities() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _activities;
}

// Looks only at accounts that already exist and does not create one: an account without state
// gives nothing rather than the fixture's starting total.
std::optional<int> RewardsProgramme::Balance(const std::string& accountId) const {
    std::lock_guard<std::mutex> guard(_lock);
    auto found = _accounts.find(accountId);
    if (found == _accounts.end()) return std::nullopt;
    return found->second.total;
}

// Creates the account from the fixture if need be, then replaces its total; confirmed and the
// claims stay as they are. Before Register it has no effect.
void RewardsProgramme::SetBalance(const std::string& accountId, int total) {
    std::lock_guard<std::mutex> guard(_lock);
    if (_server) AccountState(*_server, accountId).total = total;
}

}  // namespace devservices
