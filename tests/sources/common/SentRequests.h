// What the stand-in services saw, as the source tests read it. Main thread.
#pragma once

#include <string>
#include <vector>

#include "devservices/DevServer.h"

namespace corvalin::testing {

// The requests of `path`, in the order they came.
inline std::vector<devservices::LoggedRequest> SentTo(const devservices::DevServer& server, const std::string& path) {
    std::vector<devservices::LoggedRequest> sent;
    for (const auto& request : server.requests()) {
        if (request.path == path) sent.push_back(request);
    }
    return sent;
}

// The decoded value of a query parameter, "(none)" when the request had none.
inline std::string Param(const devservices::LoggedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.params) {
        if (key == name) return value;
    }
    return "(none)";
}

}  // namespace corvalin::testing
