#include "devservices/ClipsService.h"

#include "devservices/Fixtures.h"

namespace devservices {

void ClipsService::Register(RouteTable& routes) {
    Fixtures clips(_folder);
    routes.Get("(.+)", [clips](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1].str();
        std::optional<std::string> bytes = clips.dataDir().empty() ? std::nullopt : clips.Read(path);
        if (!bytes) return RouteTable::SendError(res, 404, "no such clip");
        res.set_header("Accept-Ranges", "bytes");
        // The server answers a Range header of a 200 reply itself: 206 with Content-Range, or 416.
        res.set_content(*bytes, Fixtures::ContentTypeFor(path));
    });
}

}  // namespace devservices
