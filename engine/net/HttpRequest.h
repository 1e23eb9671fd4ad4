// The callback HTTP client: one request with a method, headers and a body; a download-progress
// callback and a completion callback. Every callback runs on the main thread, in the pump
// (WebTransport) in which the bytes arrived or the request ended:
//   - progress (request, bytes received, total bytes): whenever new bytes have arrived, with
//     growing counts; total is -1 while the size is unknown. The last call, just before completion,
//     reports the final count as both values (received == total).
//   - completion (request, response): exactly once per sent request. `response` is null when no
//     reply arrived: connection failure, time-out, refused scheme, body over the size limit,
//     dropped connection, or Abort (then state() and error() tell which; a time-out's error names
//     the limit that ended it). An HTTP error status is a response like any other.
// Addresses are http and https only. The request lives while it is referenced; dropping every
// reference stops an unfinished transfer without calling back. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/NetSettings.h"

namespace engine {

class CurlTransfer;

enum class HttpRequestState { Initial, Processing, Finished, Error, Aborted, TimedOut };

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using ProgressCallback = std::function<void(HttpRequest&, std::int64_t received, std::int64_t total)>;
    using CompletionCallback = std::function<void(HttpRequest&, const HttpResponse* response)>;

    static std::shared_ptr<HttpRequest> Create(std::string method, std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& method() const { return _method; }
    const std::string& url() const { return _url; }

    // Header rules as for every engine client (engine::ArgumentException for a malformed name, a
    // value with a line break, or a header the transport manages). AddHeader keeps earlier values
    // of the name, SetHeader replaces them.
    void AddHeader(const std::string& name, const std::string& value);
    void SetHeader(const std::string& name, const std::string& value);
    const HttpHeaders& headers() const { return _headers; }
    void SetBody(std::string body);
    // Whole-request limit; 0 (the default) takes the total limit of the transfer kind from
    // NetSettings. The connect and stall limits always apply as well.
    void SetTimeoutMs(long milliseconds) { _timeoutMs = milliseconds; }
    // API calls and small downloads (the default), or a large media download with its longer limit.
    void SetTransferKind(TransferKind kind) { _kind = kind; }

    void OnDownloadProgress(ProgressCallback callback) { _onProgress = std::move(callback); }
    void OnCompleted(CompletionCallback callback) { _onCompleted = std::move(callback); }

    // Starts the request; once (engine::InvalidOperationException otherwise).
    void Send();
    // Ends an unfinished request at once and calls the completion callback with no response.
    void Abort();

    HttpRequestState state() const { return _state; }
    const std::optional<HttpResponse>& response() const { return _response; }
    // Why no response arrived; empty otherwise.
    const std::string& error() const { return _error; }

private:
    HttpRequest(std::string method, std::string url);
    void OnProgress(CurlTransfer& transfer);
    void OnDone(CurlTransfer& transfer);
    void Complete(HttpRequestState state, std::string error);

    std::string _method;
    std::string _url;
    HttpHeaders _headers;
    std::optional<std::string> _body;
    long _timeoutMs = 0;
    TransferKind _kind = TransferKind::Api;
    ProgressCallback _onProgress;
    CompletionCallback _onCompleted;

    HttpRequestState _state = HttpRequestState::Initial;
    std::shared_ptr<CurlTransfer> _transfer;
    std::optional<HttpResponse> _response;
    std::string _error;
};

}  // namespace engine
