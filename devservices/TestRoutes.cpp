/*
 * Registers routes that produce awkward replies on purpose: chosen statuses, late or halting
 * bodies, large bodies and redirects. Number reads and bounds the sizes and delays from the query.
 * Simple routes fill the response before the handler returns, while the stalling and chunked ones
 * leave a provider that httplib calls with the offset reached so far, so their state is captured
 * by value. Waits go through DevServer::Sleep, and a provider gives up when that returns false.
 */
#include "devservices/TestRoutes.h"

#include <algorithm>

#include "devservices/DevServer.h"

namespace devservices {
namespace {

// A negative value becomes 0 and one above `limit` becomes `limit`, while text that stol cannot
// read gives `fallback`. The fallback itself is not clamped, so callers pass one within the limit.
long Number(const httplib::Request& req, const char* name, long fallback, long limit) {
    if (!req.has_param(name)) return fallback;
    try {
        return std::clamp(std::stol(req.get_param_value(name)), 0L, limit);
    } catch (...) {
        return fallback;
    }
}

}  // namespace

void TestRoutes::Register(RouteTable& routes) {
    DevServer& server = routes.server();

    routes.Get(R"(status/(\d{3}))", [](const httplib::Request& req, httplib::Response& res) {
        // The pattern admits exactly three digits, so stoi cannot throw here.
        res.status = std::stoi(req.matches[1].str());
        // These statuses have no body; sending one would corrupt the next reply on the connection.
        bool bodiless = res.status < 200 || res.status == 204 || res.status == 304;
        if (!bodiless) res.set_content("status " + req.matches[1].str(), "text/plain");
    });

    routes.Get("slow", [&server](const httplib::Request& req, httplib::Response& res) {
        // The result of Sleep is not looked at: a wait that was cut short still answers "ok".
        server.Sleep(static_cast<int>(Number(req, "ms", 1000, 60000)));
        res.set_content("ok", "text/plain");
    });

    routes.Get("stall", [&server](const httplib::Request& req, httplib::Response& res) {
        int ms = static_cast<int>(Number(req, "ms", 1000, 60000));
        std::string body(64, 's');
        // The full length of 64 is announced at the start, so a client knows that bytes are still
        // due during the wait. The first call, at offset 0, writes 32 bytes; the next, at offset
        // 32, sleeps and writes the other 32. Returning false drops the reply unfinished.
        res.set_content_provider(body.size(), "text/plain",
                                 [&server, body, ms](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) return sink.write(body.data(), body.size() / 2);
                                     if (!server.Sleep(ms)) return false;
                                     return sink.write(body.data() + offset, body.size() - offset);
                                 });
    });

    // One byte every `ms` milliseconds, `n` bytes in all: never stalled, yet slow without end.
    routes.Get("trickle", [&server](const httplib::Request& req, httplib::Response& res) {
        int ms = static_cast<int>(Number(req, "ms", 100, 60000));
        auto size = static_cast<std::size_t>(Number(req, "n", 100, 1L << 20));
        // The first byte goes out at once and the wait comes before each later one: n=3 and ms=100
        // send at about 0, 100 and 200 ms. With n=0 the first call ends the body.
        res.set_chunked_content_provider("application/octet-stream",
                                         [&server, ms, size](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= size) {
                                                 sink.done();
                                                 return true;
                                             }
                                             if (offset > 0 && !server.Sleep(ms)) return false;
                                             return sink.write("t", 1);
                                         });
    });

    routes.Get("bytes", [](const httplib::Request& req, httplib::Response& res) {
        auto size = static_cast<std::size_t>(Number(req, "n", 1024, 256L * 1024 * 1024));
        if (req.get_param_value("chunked") != "1") {
            // This form builds the whole body in memory and sends its length; the chunked form
            // below holds one piece at a time.
            res.set_content(std::string(size, 'b'), "application/octet-stream");
            return;
        }
        res.set_chunked_content_provider("application/octet-stream",
                                         [size](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= size) {
                                                 sink.done();
                                                 return true;
                                             }
                                             // The last piece is cut to what is left: 40000 bytes
                                             // go out as 16384, 16384 and 7232, and the call at
                                             // offset 40000 ends the body.
                                             std::string piece(std::min<std::size_t>(size - offset, 16384), 'b');
                                             return sink.write(piece.data(), piece.size());
                                         });
    });

    routes.Get("redirect-loop", [](const httplib::Request&, httplib::Response& res) {
        // The target is an absolute path, so it must follow any change of prefix().
        res.set_redirect("/test/redirect-loop");
    });

    routes.Get("redirect", [](const httplib::Request& req, httplib::Response& res) {
        std::string to = req.get_param_value("to");
        if (to.empty() || to.front() != '/') return RouteTable::SendError(res, 400, "to must be a path");
        res.set_redirect(to);
    });

    Handler echo = [](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json headers = nlohmann::json::object();
        // Headers and parameters may repeat, but a JSON key holds one value, so the last one
        // visited stays.
        for (const auto& [name, value] : req.headers) headers[name] = value;
        nlohmann::json params = nlohmann::json::object();
        for (const auto& [name, value] : req.params) params[name] = value;
        RouteTable::SendJson(res, 200, {{"method", req.method}, {"target", req.target}, {"params", params},
                                        {"headers", headers}, {"body", req.body}});
    };
    routes.Get("echo", echo);
    routes.Post("echo", echo);
    routes.Put("echo", echo);
    routes.Delete("echo", echo);
    routes.Patch("echo", echo);

    routes.Get("small", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
}

}  // namespace devservices
