/*
 * Answers the login route with a redirect to the result page, carrying a fresh token from TokenHex
 * in the query.
 */
#include "devservices/WebPagesService.h"

#include <mutex>
#include <random>
#include <string>

#include "devservices/RouteTable.h"

namespace devservices {

namespace {

std::string TokenHex() {
    // The generator is shared by all worker threads and each draw changes it, hence the lock.
    // Twelve draws of four bits give 12 hex digits.
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard guard(lock);
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 12; ++i) text += digits[generator() & 0xf];
    return text;
}

}  // namespace

void WebPagesService::Register(RouteTable& routes) {
    routes.Get("login", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(std::string(PREFIX) + "result.html?fbtoken=fb-web-" + TokenHex());
    });
}

}  // namespace devservices
