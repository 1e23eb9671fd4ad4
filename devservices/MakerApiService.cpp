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

}  // namespace

void MakerApiService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    auto stamped = [&server](Handler handler) {
        return [&server, handler](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Server-Time", std::to_string(server.serverTimeMs()));
            handler(req, res);
        };
    };

    routes.Post("v2/register/corvalin", stamped([this](const httplib::Request&, httplib::Response& res) {
        Account account;
        std::string token;
        {
            std::lock_guard<std::mutex> guard(_lock);
            account.id = "dev-" + std::to_string(_nextId++);
            account.credentials = RandomHex(24);
            _accounts[account.id] = account;
        }
        token = IssueToken(account.id);
        nlohmann::json profile = Profile(account);
        profile["provider"] = {{"name", "corvalin"}, {"id", account.credentials}};
        RouteTable::SendJson(res, 200, {{"session_token", token}, {"profile", profile}});
    }));

    routes.Post("v2/auth/corvalin", stamped([this](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json body = BodyJson(req);
        std::string credentials = body.is_object() ? body.value("credentials", "") : "";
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

    routes.Get("users/me", stamped([this](const httplib::Request& req, httplib::Response& res) {
        if (auto account = Authorize(req, res)) RouteTable::SendJson(res, 200, Profile(*account));
    }));

    routes.Post("v2/users/me/providers", stamped([this](const httplib::Request& req, httplib::Response& res) {
        auto account = Authorize(req, res);
        if (!account) return;
        nlohmann::json body = BodyJson(req);
        std::string name = body.is_object() ? body.value("name", "") : "";
        if (name.empty() || !body.is_object() || body.value("token", "").empty()) {
            return RouteTable::SendError(res, 400, "name and token are required");
        }
        {
            std::lock_guard<std::mutex> guard(_lock);
            _accounts[account->id].providers.insert(name);
        }
        RouteTable::SendJson(res, 200, {{"session_token", IssueToken(account->id)}});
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

nlohmann::json MakerApiService::Profile(const Account& account) {
    nlohmann::json providers = nlohmann::json::array();
    for (const auto& name : account.providers) providers.push_back({{"name", name}});
    return {{"_id", account.id},
            {"email", ""},
            {"username", account.id},
            {"firstName", "Device"},
            {"lastName", "User"},
            {"providers", providers}};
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
