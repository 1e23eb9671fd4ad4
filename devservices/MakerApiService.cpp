#include "devservices/MakerApiService.h"

#include <random>

#include "devservices/DevServer.h"

namespace devservices {
namespace {

std::string RandomHex(std::size_t bytes) {
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        auto value = static_cast<unsigned>(generator() & 0xff);
        text.push_back(digits[value >> 4]);
        text.push_back(digits[value & 0xf]);
    }
    return text;
}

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
    if (!req.has_param("fields")) return profile;
    nlohmann::json selected = {{"_id", profile["_id"]}};
    std::string fields = req.get_param_value("fields");
    std::size_t start = 0;
    while (start <= fields.size()) {
        std::size_t comma = fields.find(',', start);
        std::string name = fields.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (profile.contains(name)) selected[name] = profile[name];
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return selected;
}

}  // namespace

void MakerApiService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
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
            std::lock_guard<std::mutex> guard(_lock);
            account.id = "dev-" + std::to_string(_nextId++);
            account.credentials = RandomHex(24);
            _accounts[account.id] = account;
        }
        token = IssueToken(account.id);
        nlohmann::json profile = Profile(account, DeviceProfile(server));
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
            for (const auto& [accountId, account] : _accounts) {
                if (!credentials.empty() && account.credentials == credentials) id = accountId;
            }
        }
        if (!id) return RouteTable::SendError(res, 401, "unknown credentials");
        RouteTable::SendJson(res, 200, {{"session_token", IssueToken(*id)}});
    }));

    routes.Get("users/me", stamped([this, &server](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (account) RouteTable::SendJson(res, 200, SelectFields(req, Profile(*account, DeviceProfile(server))));
    }));

    routes.Post("v2/users/me/providers", stamped([this](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        nlohmann::json body = BodyJson(req);
        std::optional<std::string> name = StringMember(body, "name");
        std::optional<std::string> token = StringMember(body, "token");
        if (!name || name->empty() || !token || token->empty()) {
            return RouteTable::SendError(res, 400, "name and token are required strings");
        }
        if (*token == REJECTED_PROVIDER_TOKEN) return RouteTable::SendError(res, 401, "provider token refused");
        {
            std::lock_guard<std::mutex> guard(_lock);
            _accounts[account->id].providers.insert(*name);
        }
        RouteTable::SendJson(res, 200, {{"session_token", IssueToken(account->id)}});
    }));

    // The Facebook login page: here it stands for a login already made and sends the browser on to
    // the result address with a provider token, as the real page does once the user has logged in.
    routes.Get("v2/auth/facebook", stamped([](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("fbtoken_only") != "1") return RouteTable::SendError(res, 400, "fbtoken_only=1 expected");
        res.set_redirect("/api/v2/auth/result?fbtoken=fb-dev-" + RandomHex(12));
    }));
    routes.Get("v2/auth/result", stamped([](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Logged in. You can close this page.</body></html>", "text/html");
    }));

    routes.Get("resources", stamped([&server](const httplib::Request& req, httplib::Response& res) {
        auto items = nlohmann::json::parse(server.fixtures().Read("api/resources.json").value_or("[]"));
        RouteTable::SendPage(req, res, items, 1);
    }));

    routes.Get("users/([^/]+)/avatar", stamped([&server](const httplib::Request&, httplib::Response& res) {
        auto image = server.fixtures().Read("api/avatar.png");
        if (!image) return RouteTable::SendError(res, 404, "no avatar");
        res.set_content(*image, "image/png");
    }));
}

std::optional<MakerApiService::Account> MakerApiService::Authorize(const httplib::Request& req,
                                                                   httplib::Response& res) const {
    std::string header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    std::optional<Account> account;
    if (header.rfind(scheme, 0) == 0) account = AccountOfToken(header.substr(scheme.size()));
    if (!account) RouteTable::SendError(res, 401, "unauthorized");
    return account;
}

std::string MakerApiService::IssueToken(const std::string& accountId) {
    std::string token = RandomHex(24);
    std::lock_guard<std::mutex> guard(_lock);
    _tokens[token] = accountId;
    return token;
}

nlohmann::json MakerApiService::DeviceProfile(const DevServer& server) {
    auto text = server.fixtures().Read("api/device-profile.json");
    auto parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

nlohmann::json MakerApiService::Profile(const Account& account, const nlohmann::json& defaults) {
    nlohmann::json providers = nlohmann::json::array();
    for (const auto& name : account.providers) providers.push_back({{"name", name}});
    nlohmann::json profile = defaults;
    profile["_id"] = account.id;
    profile["username"] = account.id;
    profile["providers"] = providers;
    return profile;
}

std::optional<MakerApiService::Account> MakerApiService::AccountOfToken(const std::string& token) const {
    std::lock_guard<std::mutex> guard(_lock);
    auto it = _tokens.find(token);
    if (it == _tokens.end()) return std::nullopt;
    auto account = _accounts.find(it->second);
    if (account == _accounts.end()) return std::nullopt;
    return account->second;
}

void MakerApiService::RevokeToken(const std::string& token) {
    std::lock_guard<std::mutex> guard(_lock);
    _tokens.erase(token);
}

std::size_t MakerApiService::accountCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _accounts.size();
}

}  // namespace devservices
