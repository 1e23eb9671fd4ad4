/*
 * Turns a script's JSON command into one fetch bounded by the run's remaining time and returns the
 * reply as JSON text; parse and fetch failures are thrown on to the caller.
 */
#include "net/scripts/DownloadCommandHandler.h"

#include <limits>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/HttpHeaders.h"

namespace corvalin {

bool DownloadCommandHandler::CanHandle(const NamedCommand& command) const {
    return command.name && engine::EqualsIgnoreCase(*command.name, NAME);
}

std::string DownloadCommandHandler::Handle(const std::string& commandJson, std::chrono::milliseconds timeLeft) {
    FetchRequest request = FetchRequest::FromJson(engine::JSONNode::Parse(commandJson));
    if (timeLeft <= std::chrono::milliseconds(0)) throw engine::TimeoutException("Script time limit exceeded");
    // Where long has 32 bits, a remainder of 2147483647 ms or more would not survive the cast, so
    // the request then keeps its own limit.
    if (timeLeft < std::chrono::milliseconds(std::numeric_limits<long>::max())) {
        request.SetTimeLimitMs(static_cast<long>(timeLeft.count()));
    }
    return _fetcher->Fetch(request).ToJson();
}

}  // namespace corvalin
