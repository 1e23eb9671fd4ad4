/*
 * Runs one request to its end on the calling thread and returns the reply as a FetchResponse. The
 * verb is checked before sending, and the body and headers of the reply pass through the base
 * class's helpers.
 */
#include "net/fetch/GeneralFetcher.h"

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/net/SyncHttpClient.h"

namespace corvalin {

FetchResponse GeneralFetcher::Fetch(const FetchRequest& request) {
    if (engine::IsMainThread()) {
        throw engine::InvalidOperationException("GeneralFetcher.Fetch blocks and must not run on the main thread");
    }
    engine::SyncHttpRequest http;
    http.method = CheckedVerb(request.Verb());
    http.url = request.Url();
    http.timeLimitMs = request.TimeLimitMs();
    // JSON is the default type; a Content-Type from the caller goes through Set, not Add, to take
    // its place.
    http.headers.Set("Content-Type", "application/json");
    if (request.Headers()) {
        for (const auto& [name, value] : *request.Headers()) {
            if (engine::EqualsIgnoreCase(name, "Content-Type")) {
                http.headers.Set("Content-Type", value);
            } else {
                http.headers.Add(name, value);
            }
        }
    }
    // A POST without a body goes out with a content length of 0.
    if (http.method == "POST" && request.Body()) http.body = *request.Body();

    engine::SyncHttpResponse reply = engine::SyncHttpClient::Send(http);
    // An exchange without a reply returns normally with status 524 and no headers, so callers must
    // look at the status.
    if (!reply.received) return FetchResponse(request, std::string(NO_REPLY_TEXT), NO_REPLY_STATUS);
    // Without a content type no charset is named, and the body's bytes are kept as they are.
    std::string contentType = reply.headers.Get("Content-Type").value_or("");
    return FetchResponse(request, ReadBody(reply.body, contentType), reply.status,
                         SplitHeaders(reply.headers.fields()));
}

}  // namespace corvalin
