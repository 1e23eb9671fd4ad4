// The engine's web request: any method, request headers, an upload body, a download handler
// (bytes and text by default, a texture with DownloadHandlerTexture), response code and headers,
// error text and download progress. Sent through WebTransport; it is done in the pump in which its
// transfer ends, so completion always surfaces on the main thread.
//
// Outcome, as the engine reports it:
//   - no status arrived (refused port, time-out, dropped before the status line, refused scheme):
//     responseCode 0, result ConnectionError, error the transport's text;
//   - a status of 400 or more: result ProtocolError, error "404 Not Found" (status, then reason);
//   - a transport failure after the status (dropped mid-body, body over the size limit, redirect
//     limit): the status stays readable, result ConnectionError (DataProcessingError for the size
//     limit and for a body the download handler cannot use), error the transport's text.
// A request whose transfer failed (no status, or an error after it) keeps no partial body.
// Addresses are http and https only, and redirects never lead away from them. A local file is read
// only by the request GetLocalFile makes, which reads nothing else: an address that came from a
// server, a page or a script can never open one.
//
// Lifetime: created by the factories as a shared object. Keeping the request or its operation
// keeps the transfer going; when the last reference goes, an unfinished transfer is stopped.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/NetSettings.h"
#include "engine/net/WebRequestAsyncOperation.h"

namespace engine {

class CurlTransfer;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // A request with the method's name as given (GET, POST, PUT, DELETE, HEAD or any other token)
    // and a buffer download handler.
    static std::shared_ptr<WebRequest> Create(std::string url, std::string method = "GET");
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body, std::string contentType);
    // A GET that reads the local file at the absolute `path` (as the engine reads a file://
    // address), for the app's own local pictures. A relative or empty path fails like a refused
    // address. Setting another url makes it an ordinary request.
    static std::shared_ptr<WebRequest> GetLocalFile(const std::string& path);
    // "file://" and the absolute `path` with every byte but the unreserved ones and '/'
    // percent-encoded, so that no part of a name reads as a query, a fragment or a host. Empty for a
    // relative or empty path (no address; a transfer refuses it as malformed).
    static std::string LocalFileUrl(const std::string& path);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return _url; }
    void SetUrl(std::string url);
    const std::string& method() const { return _method; }
    void SetMethod(std::string method);

    // Throws engine::ArgumentException for an empty or malformed name, a value with a line break,
    // and the headers the transport manages itself (Content-Length, Host, Connection, ...); the
    // message never contains the value. Setting a name again replaces its value. Throws
    // engine::InvalidOperationException once the request has been sent.
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::optional<std::string> GetRequestHeader(const std::string& name) const;

    // The body to send; sets Content-Type unless the content type is empty.
    void SetUploadData(std::string body, const std::string& contentType);
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    DownloadHandler* downloadHandler() const { return _downloadHandler.get(); }
    // Whole-request limit in seconds; 0 (the default) takes the total limit of the transfer kind
    // from NetSettings. The connect and stall limits always apply as well.
    void SetTimeout(int seconds);
    int timeout() const { return _timeoutSeconds; }
    // API calls and small downloads (the default), or a large media download with its longer limit.
    void SetTransferKind(TransferKind kind);

    // Starts the transfer. Once per request (engine::InvalidOperationException otherwise, and
    // engine::ObjectDisposedException after Dispose).
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Ends an unfinished request at once: done, error "Request aborted", ConnectionError.
    void Abort();
    // Aborts and lets go of the bodies and the handler.
    void Dispose();

    bool isDone() const { return _result != WebRequestResult::InProgress; }
    WebRequestResult result() const { return _result; }
    // True for ConnectionError and DataProcessingError: anything but a status of 400 or more that
    // kept the body from being usable.
    bool isNetworkError() const;
    bool isHttpError() const { return _result == WebRequestResult::ProtocolError; }
    long responseCode() const { return _responseCode; }
    // Empty while in progress and on success.
    const std::string& error() const { return _error; }
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    // One entry per header name, repeated headers joined by ", ".
    std::map<std::string, std::string, CaseInsensitiveLess> GetResponseHeaders() const;
    const HttpHeaders& responseHeaders() const { return _responseHeaders; }
    // 0..1 while the size is known, 0 while it is not, 1 when done.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const { return _downloadedBytes; }

private:
    WebRequest(std::string url, std::string method);
    void CheckNotSent() const;
    void OnProgress(CurlTransfer& transfer);
    void OnDone(CurlTransfer& transfer);
    void Finish(WebRequestResult result, std::string error);

    std::string _url;
    std::string _method;
    HttpHeaders _requestHeaders;
    std::optional<std::string> _uploadBody;
    std::shared_ptr<DownloadHandler> _downloadHandler;
    int _timeoutSeconds = 0;
    TransferKind _kind = TransferKind::Api;
    bool _localFile = false;

    bool _sent = false;
    bool _disposed = false;
    std::shared_ptr<CurlTransfer> _transfer;
    std::weak_ptr<WebRequestAsyncOperation> _operation;

    WebRequestResult _result = WebRequestResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    HttpHeaders _responseHeaders;
    std::uint64_t _downloadedBytes = 0;
    std::int64_t _expectedBytes = -1;
};

}  // namespace engine
