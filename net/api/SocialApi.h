// The object screens call for the maker's REST API, built once by start-up on the networking
// manager and kept for the run. It carries the operations the app uses so far: the statistics
// inbox of usage tracking. Main thread only: the request layer belongs to it.
#pragma once

#include <memory>
#include <string>

#include "net/request/INetworkingManager.h"

namespace corvalin {

class SocialApi {
public:
    explicit SocialApi(std::shared_ptr<INetworkingManager> networking);
    virtual ~SocialApi() = default;

    // POST "inbox" with the session token, "type" = type and "payload" = payload. The payload is
    // sent as one JSON string, exactly as given (an event's JSON text keeps its commas); the type
    // follows the serialiser's comma rule. Fire and forget: a failure is neither reported nor
    // retried, and offline nothing is sent.
    void RequestInbox(const std::string& payload, const std::string& type);

    const std::shared_ptr<INetworkingManager>& networking() const { return _networking; }

private:
    std::shared_ptr<INetworkingManager> _networking;
};

}  // namespace corvalin
