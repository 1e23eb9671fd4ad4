// The fetcher registered in the container: GET and POST over the engine's synchronous HTTP client.
// Holds no state; any worker thread, several at once; never the main thread (it blocks).
#pragma once

#include "net/fetch/BaseHttpFetcher.h"

namespace corvalin {

class GeneralFetcher : public BaseHttpFetcher {
public:
    GeneralFetcher() = default;

    // Throws engine::InvalidOperationException on the main thread, engine::ArgumentException for a verb
    // other than GET or POST (any case) or a header the client refuses. No reply at all gives status
    // 524 with "Timeout Occured"; every HTTP reply, error statuses included, reaches the caller as is.
    FetchResponse Fetch(const FetchRequest& request) override;
};

}  // namespace corvalin
