/*
 * Serves feed files from the fixtures with the base mark replaced by this server's address.
 */
#include "devservices/FeedsService.h"

#include "devservices/DevServer.h"
#include "devservices/VideoService.h"

namespace devservices {

void FeedsService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    // The pattern takes no slash, and no dot except in ".xml", so a request names a file directly
    // in feeds/.
    routes.Get("([A-Za-z0-9_-]+\\.xml)", [&server](const httplib::Request& req, httplib::Response& res) {
        auto text = server.fixtures().Read("feeds/" + req.matches[1].str());
        if (!text) return RouteTable::SendError(res, 404, "no such feed");
        res.status = 200;
        res.set_content(VideoService::ReplaceMark(std::move(*text), BASE_MARK, server.baseUrl()), "application/xml");
    });
}

}  // namespace devservices
