// The synchronous HTTP client for worker tasks: one blocking exchange per call, on the calling
// thread, with its own connection. Certificate checks are always on; the connect, stall and total
// time-outs of NetSettings always apply, so a call always returns. http and https only; a failed
// exchange keeps no partial body.
// Any thread except the main thread (it blocks); calls on several threads run side by side.
#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"
#include "engine/net/NetSettings.h"

namespace engine {

struct SyncHttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;  // sent when not empty, or always for POST (then with length 0)
    TransferKind kind = TransferKind::Api;  // picks the total limit of NetSettings
    // Above 0: caps the connect, stall and total limits of NetSettings (milliseconds), for a caller
    // that has only so much time left.
    long timeLimitMs = 0;
};

struct SyncHttpResponse {
    // False when no reply arrived (the host cannot be reached, the connection failed or dropped,
    // a time-out expired, the body was over the size limit); `error` then tells why.
    bool received = false;
    int status = 0;
    std::string statusMessage;
    HttpHeaders headers;
    std::string body;
    std::string error;
    // The address of the reply received, after any redirects the client followed.
    std::string url;
};

class SyncHttpClient {
public:
    // Throws engine::ArgumentException for a scheme other than http(s), an empty method, or a
    // header the client refuses (the value never appears in the message). Every other failure is a
    // response with `received` false.
    static SyncHttpResponse Send(const SyncHttpRequest& request);
};

}  // namespace engine
