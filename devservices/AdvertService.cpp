/*
 * Answers advert requests from a JSON fixture, draws the advert pictures in memory and builds
 * simple landing pages. The native and landing handlers each call Adverts, which reads and parses
 * the list anew, so no parsed list is shared between requests. A picture depends on its name
 * alone: the ending sets the size and the hash sets the colour.
 */
#include "devservices/AdvertService.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "devservices/DevServer.h"
#include "devservices/PngEncoder.h"

namespace devservices {
namespace {

using nlohmann::json;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A missing fixture counts as an empty list, which the native handler answers with 204. The
// address is put in before parsing, so it lands inside JSON strings and must not need escaping
// there.
json Adverts(const DevServer& server) {
    std::string text = server.fixtures().Read("ads/adverts.json").value_or("[]");
    const std::string base = server.baseUrl() + "/ads/";
    // The search resumes behind the inserted address, so inserted text is not scanned again. The 6
    // below is the length of "{base}".
    for (std::size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + base.size())) {
        text.replace(at, 6, base);
    }
    return json::parse(text);
}

// A disc of the name's hue on a lighter ground of the same hue (deterministic for the name).
std::string Draw(const std::string& name, int width, int height) {
    // The hue lies from 0 up to, but not including, 6. std::hash promises equal results only
    // within one run of the program.
    const double hue = static_cast<double>(std::hash<std::string>{}(name) % 360) / 60.0;
    auto channel = [&](double shift, double light) {
        double k = std::fmod(hue + shift, 6.0);
        // A ramp clamped to 0..1. At hue 0, red has k = 5 and v = 0, while green (k = 3) and blue
        // (k = 1) have v = 1, so the ground is 76, 255, 255. The result stays within 0..255, as
        // the cast needs.
        double v = std::max(0.0, std::min(1.0, std::min(k, 4 - k)));
        return static_cast<std::uint8_t>(255 * light * (0.3 + 0.7 * v));
    };
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    const double radius = std::min(width, height) * 0.4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measured from pixel centres, which keeps the disc symmetric: at width 16, columns 7
            // and 8 lie at -0.5 and 0.5.
            const double dx = x + 0.5 - width / 2.0, dy = y + 0.5 - height / 2.0;
            const double light = dx * dx + dy * dy <= radius * radius ? 0.75 : 1.0;
            rgba.push_back(channel(5, light));
            rgba.push_back(channel(3, light));
            rgba.push_back(channel(1, light));
            rgba.push_back(255);
        }
    }
    return EncodePng(width, height, rgba);
}

}  // namespace

std::string AdvertService::Picture(const std::string& name) {
    if (name == "privacy") return Draw(name, PRIVACY_SIZE, PRIVACY_SIZE);
    // The size test refuses a bare "-main", which has no name before the ending.
    if (EndsWith(name, "-main") && name.size() > 5) return Draw(name, MAIN_WIDTH, MAIN_HEIGHT);
    if (EndsWith(name, "-icon") && name.size() > 5) return Draw(name, ICON_SIZE, ICON_SIZE);
    return {};
}

void AdvertService::Register(RouteTable& routes) {
    DevServer& server = routes.server();
    routes.Get("native", [&server](const httplib::Request& req, httplib::Response& res) {
        const json adverts = Adverts(server);
        if (req.get_param_value("unit") == NO_FILL_UNIT || adverts.empty()) {
            res.status = 204;
            return;
        }
        long n = 0;
        try {
            // A missing n counts as 0, but an empty or out-of-range one throws and gives 400. stol
            // stops at the first non-digit, so "12abc" is read as 12.
            n = std::stol(req.has_param("n") ? req.get_param_value("n") : "0");
        } catch (const std::exception&) {
            return RouteTable::SendError(res, 400, "n is not a number");
        }
        const long count = static_cast<long>(adverts.size());
        // Wraps in both directions, since % keeps the sign of n: with 3 adverts, 7 gives 1, and -1
        // gives (-1 + 3) % 3 = 2.
        json advert = adverts[static_cast<std::size_t>(((n % count) + count) % count)];
        advert.erase("id");
        RouteTable::SendJson(res, 200, advert);
    });
    routes.Get("images/([A-Za-z0-9-]+)\\.png", [](const httplib::Request& req, httplib::Response& res) {
        const std::string png = Picture(req.matches[1]);
        if (png.empty()) return RouteTable::SendError(res, 404, "no such picture");
        res.set_content(png, "image/png");
    });
    routes.Get("landing/([A-Za-z0-9-]+)", [&server](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        for (const json& advert : Adverts(server)) {
            if (advert.value("id", "") != id) continue;
            const std::string title = advert.value("title", "");
            res.set_content("<!DOCTYPE html><html><head><title>" + title + "</title></head><body><h1>" + title +
                                "</h1><p>" + advert.value("text", "") + "</p></body></html>",
                            "text/html");
            return;
        }
        RouteTable::SendError(res, 404, "no such advert");
    });
}

}  // namespace devservices
