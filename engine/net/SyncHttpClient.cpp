/*
 * Performs one blocking exchange on the caller's thread: it checks the headers, fills a
 * TransferSpec, runs the curl handle to its end and copies the result out. Bad input throws before
 * anything is sent, while a failure during the exchange comes back as text in the response.
 */
#include "engine/net/SyncHttpClient.h"

#include <algorithm>

#include "engine/kernel/Exceptions.h"
#include "engine/net/CurlTransfer.h"

namespace engine {

SyncHttpResponse SyncHttpClient::Send(const SyncHttpRequest& request) {
    if (request.method.empty()) throw ArgumentException("The request method cannot be empty.");
    for (const auto& [name, value] : request.headers.fields()) CurlTransfer::CheckHeader(name, value);
    TransferSpec options;
    options.method = request.method;
    options.url = request.url;
    options.headers = request.headers;
    if (!request.body.empty() || request.method == "POST") options.body = request.body;
    options.kind = request.kind;
    if (request.timeLimitMs > 0) {
        long cap = request.timeLimitMs;
        // The cap can only shorten a limit: against a total of 60000 ms, 5000 gives 5000 and 90000
        // leaves 60000.
        options.timeoutMs = std::min(options.settings.TotalTimeoutMs(request.kind), cap);
        options.settings.connectTimeoutMs = std::min(options.settings.connectTimeoutMs, cap);
        // Rounds up to whole seconds: 2500 ms gives 3, and 1 ms gives 1 rather than 0.
        options.settings.stallTimeoutSeconds = std::min(options.settings.stallTimeoutSeconds, (cap + 999) / 1000);
    }
    CurlTransfer transfer(std::move(options));
    if (!transfer.startError().empty()) throw ArgumentException(transfer.startError());

    CURLcode code = curl_easy_perform(transfer.easy());
    transfer.Finish(code);
    SyncHttpResponse response;
    response.error = transfer.ErrorText();
    response.received = response.error.empty() && transfer.gotResponse();
    if (response.received) {
        response.status = static_cast<int>(transfer.status());
        response.statusMessage = transfer.statusMessage();
        response.headers = transfer.TakeResponseHeaders();
        response.body = transfer.TakeBody();
        char* effective = nullptr;
        if (curl_easy_getinfo(transfer.easy(), CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
            // The string belongs to the curl handle, so it is copied before the transfer is
            // destroyed.
            response.url = effective;
        }
    }
    return response;
}

}  // namespace engine
