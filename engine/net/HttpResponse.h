// A reply of the callback HTTP client: status, the server's status message, headers in arrival
// order and the body. A plain value; any thread.
#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"

namespace engine {

struct HttpResponse {
    int statusCode = 0;
    std::string statusMessage;  // "Not Found"; the standard phrase when the server sent none
    HttpHeaders headers;
    std::string body;

    bool IsSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

}  // namespace engine
