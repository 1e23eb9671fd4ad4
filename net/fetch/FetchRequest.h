// One raw HTTP request for the synchronous fetcher. A plain value; any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JSONNode.h"

namespace corvalin {

// Request headers in the order they are applied.
using FetchRequestHeaders = std::vector<std::pair<std::string, std::string>>;

class FetchRequest {
public:
    // Throws engine::ArgumentNullException naming "verb" when the verb is absent, else "url" when
    // the address is absent.
    FetchRequest(std::optional<std::string> verb, std::optional<std::string> url,
                 std::optional<std::string> body = std::nullopt,
                 std::optional<FetchRequestHeaders> headers = std::nullopt);

    // The JSON form {"verb", "url", "body", "headers"}, member names read ignoring letter case (the
    // "download" command of the fetcher scripts). Fails as the constructor does.
    static FetchRequest FromJson(const engine::JSONNode& node);
    nlohmann::json ToJson() const;

    const std::string& Verb() const { return _verb; }
    const std::string& Url() const { return _url; }
    const std::optional<std::string>& Body() const { return _body; }
    const std::optional<FetchRequestHeaders>& Headers() const { return _headers; }
    // A cap on every time limit of the exchange (connect, stall, whole), in milliseconds; 0: the
    // client's own limits only. Not part of the JSON form: a fetcher script's run sets it to the
    // time the run has left.
    long TimeLimitMs() const { return _timeLimitMs; }
    void SetTimeLimitMs(long milliseconds) { _timeLimitMs = milliseconds; }

private:
    std::string _verb;
    std::string _url;
    std::optional<std::string> _body;
    std::optional<FetchRequestHeaders> _headers;
    long _timeLimitMs = 0;
};

}  // namespace corvalin
