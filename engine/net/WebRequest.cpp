/*
 * Carries one web request from set-up to a final result that callers can poll or follow through an
 * operation object. The setters all pass CheckNotSent, so the settings are frozen once
 * SendWebRequest copies them into a transfer. WebTransport then calls OnProgress and OnDone, which
 * update the counters and choose the result; OnDone and Abort both close the request through
 * Finish. The operation owns the request, while the request refers back to it weakly.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebTransport.h"

namespace engine {
namespace {

// Beyond the transport's own headers, the ones a web request refuses as the engine does.
bool IsRefusedByEngine(const std::string& name) {
    static const std::array<std::string_view, 7> names = {
        "accept-charset", "access-control-request-headers", "access-control-request-method",
        "date", "dnt", "origin", "via"};
    // Whole names are compared without letter case: "Origin" is refused, "X-Origin" is not.
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return EqualsIgnoreCase(n, name); });
}

}  // namespace

std::string WebRequest::LocalFileUrl(const std::string& path) {
    if (path.empty() || path.front() != '/') return {};
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += HEX[c >> 4];
            url += HEX[c & 15];
        }
    }
    return url;
}

WebRequest::WebRequest(std::string url, std::string method)
    : _url(std::move(url)), _downloadHandler(std::make_shared<DownloadHandlerBuffer>()) {
    // Goes through the setter so that the factories reject a bad method too.
    SetMethod(std::move(method));
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(method)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create(std::move(url), "GET"); }
std::shared_ptr<WebRequest> WebRequest::Head(std::string url) { return Create(std::move(url), "HEAD"); }
std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) { return Create(std::move(url), "DELETE"); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Create(std::move(url), "POST");
    request->SetUploadData(std::move(body), contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
    auto request = Create(std::move(url), "PUT");
    request->SetUploadData(std::move(body), contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetLocalFile(const std::string& path) {
    auto request = Create(LocalFileUrl(path), "GET");
    request->_localFile = true;
    return request;
}

WebRequest::~WebRequest() {
    if (_transfer && !isDone()) WebTransport::Cancel(_transfer.get());
}

void WebRequest::CheckNotSent() const {
    // Tested before _sent, so a request that was sent and then disposed reports the disposal.
    if (_disposed) throw ObjectDisposedException("The web request has been disposed.");
    if (_sent) throw InvalidOperationException("The web request has already been sent; it cannot be changed.");
}

void WebRequest::SetUrl(std::string url) {
    CheckNotSent();
    _url = std::move(url);
    // Drops the mark set by GetLocalFile, so permission to read a file does not carry over to a
    // new address.
    _localFile = false;
}

void WebRequest::SetMethod(std::string method) {
    CheckNotSent();
    if (method.empty()) throw ArgumentException("The request method cannot be empty.");
    for (unsigned char c : method) {
        // Keeps spaces, slashes and line breaks out of the request line; "GET /x" is rejected.
        if (!std::isalnum(c) && c != '-' && c != '_') throw ArgumentException("Invalid request method.");
    }
    _method = std::move(method);
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    CheckNotSent();
    CurlTransfer::CheckHeader(name, value);
    if (IsRefusedByEngine(name)) throw ArgumentException("Cannot override system-specified headers: " + name);
    _requestHeaders.Set(name, value);
}

std::optional<std::string> WebRequest::GetRequestHeader(const std::string& name) const {
    return _requestHeaders.Get(name);
}

void WebRequest::SetUploadData(std::string body, const std::string& contentType) {
    CheckNotSent();
    _uploadBody = std::move(body);
    if (!contentType.empty()) SetRequestHeader("Content-Type", contentType);
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    CheckNotSent();
    _downloadHandler = std::move(handler);
}

void WebRequest::SetTimeout(int seconds) {
    CheckNotSent();
    // A negative value counts as 0, which selects the limit of the transfer kind.
    _timeoutSeconds = std::max(0, seconds);
}

void WebRequest::SetTransferKind(TransferKind kind) {
    CheckNotSent();
    _kind = kind;
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    ENGINE_ASSERT_MAIN_THREAD();
    CheckNotSent();
    _sent = true;
    TransferSpec options;
    options.method = _method;
    options.url = _url;
    options.headers = _requestHeaders;
    options.body = _uploadBody;
    options.localFile = _localFile;
    options.kind = _kind;
    options.timeoutMs = _timeoutSeconds * 1000L;
    options.reuseHandle = true;
    _transfer = std::make_shared<CurlTransfer>(std::move(options));
    auto operation = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    // Stored weakly because the operation holds this request; two strong references would keep
    // both alive for ever.
    _operation = operation;
    // A strong capture would let the transport keep an abandoned request alive, and its destructor
    // would not get to cancel the transfer.
    std::weak_ptr<WebRequest> self = weak_from_this();
    WebTransport::Start(
        _transfer,
        [self](CurlTransfer& transfer) {
            if (auto request = self.lock()) request->OnDone(transfer);
        },
        [self](CurlTransfer& transfer) {
            if (auto request = self.lock()) request->OnProgress(transfer);
        });
    return operation;
}

void WebRequest::OnProgress(CurlTransfer& transfer) {
    // Both counters are stored first, since downloadProgress computes the reported value from
    // them.
    _downloadedBytes = static_cast<std::uint64_t>(transfer.received());
    _expectedBytes = transfer.expected();
    if (auto operation = _operation.lock()) operation->SetProgress(downloadProgress());
}

// Status and headers are taken before any error is judged, so they stay readable after a
// connection drops mid-body. The handler gets the body before the result is chosen, with
// `complete` false for a transfer error or a status of 400 or more. A transfer error outranks the
// status, and the status outranks the handler's own error: a 404 whose body the handler rejects is
// still a ProtocolError.
void WebRequest::OnDone(CurlTransfer& transfer) {
    _responseCode = transfer.status();
    _responseHeaders = transfer.TakeResponseHeaders();
    _downloadedBytes = static_cast<std::uint64_t>(transfer.received());
    std::string transportError = transfer.ErrorText();
    bool complete = transportError.empty() && _responseCode < 400;
    std::string handlerError;
    if (_downloadHandler) handlerError = _downloadHandler->ReceiveBody(transfer.TakeBody(), complete);
    // The size limit must be tested first, as its text would otherwise match the next branch and
    // become a ConnectionError. The rfind call with position 0 matches only at the start of the
    // text.
    if (transfer.bodyTooLarge() || transportError.rfind("Response body exceeds", 0) == 0) {
        Finish(WebRequestResult::DataProcessingError, transportError);
    } else if (!transportError.empty()) {
        Finish(WebRequestResult::ConnectionError, transportError);
    } else if (_responseCode >= 400) {
        Finish(WebRequestResult::ProtocolError, CurlTransfer::StatusText(_responseCode, transfer.statusMessage()));
    } else if (!handlerError.empty()) {
        Finish(WebRequestResult::DataProcessingError, handlerError);
    } else {
        Finish(WebRequestResult::Success, {});
    }
}

// Result and error are set before the operation completes, so its handlers already see a finished
// request. If the operation is gone, the outcome is still kept here.
void WebRequest::Finish(WebRequestResult result, std::string error) {
    _result = result;
    _error = std::move(error);
    _transfer.reset();
    // The operation may be the last owner of this request: keep both alive through its handlers.
    auto keepAlive = shared_from_this();
    if (auto operation = _operation.lock()) operation->Complete();
}

void WebRequest::Abort() {
    ENGINE_ASSERT_MAIN_THREAD();
    // Does nothing before sending or after the end, so a result already reached is not
    // overwritten.
    if (!_sent || isDone()) return;
    if (_transfer) WebTransport::Cancel(_transfer.get());
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::Dispose() {
    if (_disposed) return;
    // Runs before the handler and body are released, so completion handlers called by the abort
    // can still reach them.
    Abort();
    _disposed = true;
    _downloadHandler.reset();
    _uploadBody.reset();
}

bool WebRequest::isNetworkError() const {
    return _result == WebRequestResult::ConnectionError || _result == WebRequestResult::DataProcessingError;
}

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    auto values = _responseHeaders.GetAll(name);
    // An absent header gives no value, while one sent with an empty value gives an empty string.
    if (values.empty()) return std::nullopt;
    std::string joined = values.front();
    for (std::size_t i = 1; i < values.size(); ++i) joined += ", " + values[i];
    return joined;
}

std::map<std::string, std::string, CaseInsensitiveLess> WebRequest::GetResponseHeaders() const {
    return _responseHeaders.Joined();
}

float WebRequest::downloadProgress() const {
    // Any finished request reports 1, a failed one included. Otherwise 250 of 1000 bytes gives
    // 0.25; an expected size of -1 or 0 gives 0, which also avoids dividing by zero, and a count
    // beyond the expected size is held at 1.
    if (isDone()) return 1.0f;
    if (_expectedBytes <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(_downloadedBytes) / static_cast<float>(_expectedBytes));
}

}  // namespace engine
