// Synchronous raw HTTP for code on worker tasks: blocks the calling task until the exchange is over.
// Never called on the main thread. Adds no API headers, no token and no offline check.
#pragma once

#include "net/fetch/FetchRequest.h"
#include "net/fetch/FetchResponse.h"

namespace corvalin {

class IFetcher {
public:
    virtual ~IFetcher() = default;
    virtual FetchResponse Fetch(const FetchRequest& request) = 0;
};

}  // namespace corvalin
