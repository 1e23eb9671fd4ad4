/*
 * Joins a service's prefix to each route pattern and registers the result with httplib, the
 * handler wrapped in a call to DevServer::Dispatch. ServeFixtures is built on Get, so file replies
 * take the same path as a service's own routes. The static senders keep no state and end in
 * SendJson, which gives results, errors and pages one form.
 */
#include "devservices/RouteTable.h"

#include <algorithm>

#include "devservices/DevServer.h"
#include "devservices/Fixtures.h"

namespace devservices {

Handler RouteTable::Wrap(Handler handler) const {
    // The lambda keeps the server's address rather than `this`, so it does not depend on the
    // RouteTable living on. The DevServer must outlive the routes.
    DevServer* server = &_server;
    return [server, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        server->Dispatch(req, res, handler);
    };
}

void RouteTable::Get(const std::string& pattern, Handler handler) { _http.Get(Full(pattern), Wrap(std::move(handler))); }
void RouteTable::Post(const std::string& pattern, Handler handler) { _http.Post(Full(pattern), Wrap(std::move(handler))); }
void RouteTable::Put(const std::string& pattern, Handler handler) { _http.Put(Full(pattern), Wrap(std::move(handler))); }
void RouteTable::Delete(const std::string& pattern, Handler handler) {
    _http.Delete(Full(pattern), Wrap(std::move(handler)));
}

void RouteTable::Patch(const std::string& pattern, Handler handler) {
    _http.Patch(Full(pattern), Wrap(std::move(handler)));
}

void RouteTable::ServeFixtures(const std::string& folder) {
    const Fixtures* fixtures = &_server.fixtures();
    Get("(.+)", [fixtures, folder](const httplib::Request& req, httplib::Response& res) {
        std::string relative = folder + "/" + req.matches[1].str();
        auto bytes = fixtures->Read(relative);
        if (!bytes) {
            SendError(res, 404, "no such file");
            return;
        }
        res.set_content(*bytes, Fixtures::ContentTypeFor(relative));
    });
}

void RouteTable::SendJson(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void RouteTable::SendError(httplib::Response& res, int status, const std::string& message) {
    SendJson(res, status, {{"error", message}});
}

void RouteTable::SendPage(const httplib::Request& req, httplib::Response& res, const nlohmann::json& items,
                          int firstPage) {
    // stol reads leading digits, so "12x" counts as 12. Text without a number, or one too large
    // for a long, gives the fallback.
    auto number = [&](const char* name, long fallback) {
        if (!req.has_param(name)) return fallback;
        try {
            return std::stol(req.get_param_value(name));
        } catch (...) {
            return fallback;
        }
    };
    long perPage = std::clamp(number("per_page", 10), 1L, 1000L);
    long page = std::max(0L, number("page", firstPage) - firstPage);
    long total = static_cast<long>(items.size());
    nlohmann::json slice = nlohmann::json::array();
    // With 25 items, firstPage 1 and "page=3", `page` is 2 and items 20 to 24 are copied. A page
    // just past the end is an empty array with status 200, and the header still says 25.
    for (long i = page * perPage; i < std::min(total, (page + 1) * perPage); ++i) slice.push_back(items[i]);
    res.set_header("X-Total-Count", std::to_string(total));
    SendJson(res, 200, slice);
}

}  // namespace devservices
