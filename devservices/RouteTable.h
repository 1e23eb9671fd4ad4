// The routes of one service, all below its prefix ("/api/"). Each route is a method and a regular
// expression for the rest of the path; its captures are in request.matches (1, 2, ...). Every
// handler runs through the server's dispatch, so scripted replies and the request log apply to all
// routes alike. Handlers run on the server's worker threads.
#pragma once

#include <httplib.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace devservices {

class DevServer;

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

class RouteTable {
public:
    RouteTable(DevServer& server, httplib::Server& http, std::string prefix)
        : _server(server), _http(http), _prefix(std::move(prefix)) {}

    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void Put(const std::string& pattern, Handler handler);
    void Delete(const std::string& pattern, Handler handler);
    void Patch(const std::string& pattern, Handler handler);
    // GET of any other path below the prefix serves the file of that path below `folder` of the
    // data folder (404 when there is none). Register it after the service's own routes.
    void ServeFixtures(const std::string& folder);

    const std::string& prefix() const { return _prefix; }
    DevServer& server() const { return _server; }

    static void SendJson(httplib::Response& res, int status, const nlohmann::json& body);
    static void SendError(httplib::Response& res, int status, const std::string& message);
    // One page of `items` by the query parameters "page" and "per_page" (default 10), pages
    // counted from `firstPage`, with the total in "X-Total-Count".
    static void SendPage(const httplib::Request& req, httplib::Response& res, const nlohmann::json& items,
                         int firstPage);

private:
    std::string Full(const std::string& pattern) const { return _prefix + pattern; }
    Handler Wrap(Handler handler) const;

    DevServer& _server;
    httplib::Server& _http;
    std::string _prefix;
};

}  // namespace devservices
