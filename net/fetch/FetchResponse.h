// One raw HTTP reply of the synchronous fetcher. A plain value; any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/fetch/FetchRequest.h"

namespace corvalin {

// Reply headers in the reply's order, each value split at its commas.
using FetchResponseHeaders = std::vector<std::pair<std::string, std::vector<std::string>>>;

class FetchResponse {
public:
    // Throws engine::ArgumentNullException naming "body" when the body is absent.
    FetchResponse(FetchRequest request, std::optional<std::string> body, int status,
                  FetchResponseHeaders headers = {});

    const FetchRequest& Request() const { return _request; }
    const std::string& ResponseText() const { return _responseText; }
    int ResponseStatus() const { return _responseStatus; }
    const FetchResponseHeaders& Headers() const { return _headers; }
    // The parts of the first header of that name (compared without letter case), or nothing.
    const std::vector<std::string>* Header(const std::string& name) const;

    // {"headers", "status", "body", "request"}, in this order.
    std::string ToJson() const;

private:
    FetchRequest _request;
    std::string _responseText;
    int _responseStatus;
    FetchResponseHeaders _headers;
};

}  // namespace corvalin
