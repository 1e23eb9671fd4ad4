/*
 * Runs one HTTP exchange through the shared transport and reports it by callbacks. Send copies the
 * request's settings into a TransferSpec and gives WebTransport a CurlTransfer with two handlers,
 * which lead to OnProgress and OnDone. OnDone turns the ended transfer into an error or an
 * HttpResponse; it and Abort both end in Complete, which stores the outcome and calls back. The
 * state leaves Initial in Send and never returns to it, so one object serves one Send.
 */
#include "engine/net/HttpRequest.h"

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebTransport.h"

namespace engine {

HttpRequest::HttpRequest(std::string method, std::string url) : _method(std::move(method)), _url(std::move(url)) {}

std::shared_ptr<HttpRequest> HttpRequest::Create(std::string method, std::string url) {
    if (method.empty()) throw ArgumentException("The request method cannot be empty.");
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(method), std::move(url)));
}

HttpRequest::~HttpRequest() {
    if (_state == HttpRequestState::Processing && _transfer) WebTransport::Cancel(_transfer.get());
}

void HttpRequest::AddHeader(const std::string& name, const std::string& value) {
    CurlTransfer::CheckHeader(name, value);
    _headers.Add(name, value);
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    CurlTransfer::CheckHeader(name, value);
    _headers.Set(name, value);
}

// An empty string still counts as a body, unlike a request on which this was not called. Send
// copies the value, so set it before.
void HttpRequest::SetBody(std::string body) { _body = std::move(body); }

void HttpRequest::Send() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_state != HttpRequestState::Initial) throw InvalidOperationException("The HTTP request has already been sent.");
    _state = HttpRequestState::Processing;
    TransferSpec options;
    options.method = _method;
    options.url = _url;
    options.headers = _headers;
    options.body = _body;
    options.timeoutMs = _timeoutMs;
    options.reuseHandle = true;
    options.kind = _kind;
    _transfer = std::make_shared<CurlTransfer>(std::move(options));
    // Held weakly so that the transport does not keep a dropped request alive; otherwise the
    // destructor could not run and cancel the transfer.
    std::weak_ptr<HttpRequest> self = weak_from_this();
    WebTransport::Start(
        _transfer,
        [self](CurlTransfer& transfer) {
            if (auto request = self.lock()) request->OnDone(transfer);
        },
        [self](CurlTransfer& transfer) {
            if (auto request = self.lock()) request->OnProgress(transfer);
        });
}

void HttpRequest::OnProgress(CurlTransfer& transfer) {
    if (_onProgress) _onProgress(*this, transfer.received(), transfer.expected());
}

void HttpRequest::OnDone(CurlTransfer& transfer) {
    std::string error = transfer.ErrorText();
    // The status is not looked at here: a 404 without a transfer error ends as Finished, with a
    // response.
    if (!error.empty()) {
        Complete(transfer.timedOut() ? HttpRequestState::TimedOut : HttpRequestState::Error, std::move(error));
        return;
    }
    if (_onProgress) _onProgress(*this, transfer.received(), transfer.received());
    HttpResponse response;
    response.statusCode = static_cast<int>(transfer.status());
    response.statusMessage = transfer.statusMessage();
    response.headers = transfer.TakeResponseHeaders();
    response.body = transfer.TakeBody();
    _response = std::move(response);
    Complete(HttpRequestState::Finished, {});
}

void HttpRequest::Abort() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_state != HttpRequestState::Processing) return;
    // Cancel comes first because Complete lets go of the transfer.
    if (_transfer) WebTransport::Cancel(_transfer.get());
    Complete(HttpRequestState::Aborted, "Request aborted");
}

void HttpRequest::Complete(HttpRequestState state, std::string error) {
    _state = state;
    _error = std::move(error);
    _transfer.reset();
    auto keepAlive = shared_from_this();
    // Moved out before the call, so functions that capture this request no longer form a reference
    // cycle with it.
    CompletionCallback callback = std::move(_onCompleted);
    _onCompleted = nullptr;
    _onProgress = nullptr;
    if (callback) callback(*this, _response ? &*_response : nullptr);
}

}  // namespace engine
