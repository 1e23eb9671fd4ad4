#include "devservices/PhotoService.h"

#include "devservices/DevServer.h"

namespace devservices {

void PhotoService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    routes.Get("ports", [&server](const httplib::Request& req, httplib::Response& res) {
        auto items = nlohmann::json::parse(server.fixtures().Read("photos/ports.json").value_or("[]"));
        RouteTable::SendPage(req, res, items, 0);
    });
    routes.ServeFixtures("photos");
}

}  // namespace devservices
