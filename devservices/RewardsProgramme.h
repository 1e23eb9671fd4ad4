// The rewards programme of the maker's API under "brim-tokens/" (registered by MakerApiService,
// every route behind its bearer check), with state per account: the rewards profile from
// api/brim-tokens/profile.json with its own balance, advert switch and birth year; the offers of
// api/brim-tokens/offers.json (four the app knows and one it does not), of which each one-time
// offer pays its reward once per account (the Facebook confirmation only to an account with a
// linked Facebook login); the vendors of api/brim-tokens/vendors.json (five gift-card
// shops and four charities) with their denominations (api/brim-tokens/redeem-options.json) and
// icons drawn on request; redeems that lower the balance and are listed back; and the advert
// activity reports, kept for tests and the host to read.
//
// Bodies are read strictly: a profile value must be a JSON string (a value split at its commas,
// which arrives as an array, is refused with 400), "coins" a number, "confirmed" and "override"
// booleans, "email" a string. "{{API_BASE}}" in the fixtures becomes the address the request came
// to. Handlers run on the server's worker threads; the state is locked.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devservices/RouteTable.h"

namespace devservices {

class DevServer;

class RewardsProgramme {
public:
    // Who sent an authorised request: the account and the login providers linked to it.
    struct Caller {
        std::string accountId;
        std::set<std::string> providers;
    };
    // The caller of an authorised request; nothing after having answered 401.
    using Authorize = std::function<std::optional<Caller>(const httplib::Request&, httplib::Response&)>;

    void Register(RouteTable& routes, const std::function<Handler(Handler)>& stamped, Authorize authorize);

    // One accepted advert activity report.
    struct Activity {
        std::string accountId;
        nlohmann::json body;
    };
    // Test hooks.
    std::vector<Activity> activities() const;
    // The account's balance ("total"), or nothing before the account asked for anything.
    std::optional<int> Balance(const std::string& accountId) const;
    // Sets the account's balance (tests of what a balance can buy).
    void SetBalance(const std::string& accountId, int total);

private:
    struct Account {
        int total = 0;
        int confirmed = 0;
        bool adEnabled = false;
        int birthYear = 0;
        std::set<std::string> claimed;
        std::vector<nlohmann::json> redeemed;
    };
    // The account's state, made from the profile fixture on first use. Called under _lock.
    Account& AccountState(const DevServer& server, const std::string& accountId);
    nlohmann::json ProfileJson(const DevServer& server, const std::string& accountId);
    // The offers as this account sees them ("selected" once claimed); claimed one-time offers only
    // with `all`.
    nlohmann::json Offers(const httplib::Request& req, const DevServer& server, const std::string& accountId,
                          bool all);
    void UpdateProfile(const httplib::Request& req, httplib::Response& res, const DevServer& server,
                       const std::string& accountId);
    void Switch(const httplib::Request& req, httplib::Response& res, const DevServer& server, const Caller& caller);
    void Redeem(const httplib::Request& req, httplib::Response& res, const DevServer& server,
                const std::string& accountId);
    void Track(const httplib::Request& req, httplib::Response& res, const DevServer& server,
               const std::string& accountId);

    // Set by Register, before any request.
    const DevServer* _server = nullptr;
    std::string _prefix;

    mutable std::mutex _lock;
    std::map<std::string, Account> _accounts;
    std::vector<Activity> _activities;
    int _nextCode = 1;
};

}  // namespace devservices
