#include "engine/net/SyncHttpClient.h"

#include <algorithm>

#include "engine/kernel/Exceptions.h"
#include "engine/net/CurlTransfer.h"

namespace engine {

SyncHttpResponse SyncHttpClient::Send(const SyncHttpRequest& request) {
    if (request.method.empty()) throw ArgumentException("The request method cannot be empty.");
    for (const auto& [name, value] : request.headers.fields()) CurlTransfer::CheckHeader(name, value);
    TransferSpec spec;
    spec.method = request.method;
    spec.url = request.url;
    spec.headers = request.headers;
    if (!request.body.empty() || request.method == "POST") spec.body = request.body;
    spec.timeoutMs = std::max(1L, spec.settings.syncTotalTimeoutMs);
    CurlTransfer transfer(std::move(spec));
    if (!transfer.startError().empty()) throw ArgumentException(transfer.startError());

    CURLcode code = curl_easy_perform(transfer.easy());
    transfer.Finish(code);
    SyncHttpResponse response;
    response.error = transfer.ErrorText();
    response.received = response.error.empty() && transfer.gotResponse();
    if (response.received) {
        response.status = static_cast<int>(transfer.status());
        response.statusMessage = transfer.statusMessage();
        response.headers = transfer.responseHeaders();
        response.body = transfer.TakeBody();
    }
    return response;
}

}  // namespace engine
