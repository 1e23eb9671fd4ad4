// One libcurl transfer set up by the rules every engine client shares: http and https only (a
// local file only for a transfer made to read one, and then nothing else), certificate checks on,
// limited redirects that never leave http(s), a capped response body, and three time limits always
// set: connect, stall and total. It records the last response's status line, headers and body; a
// transfer that fails lets go of the body it had received. Used by WebRequest and HttpRequest through
// WebTransport (main thread) and by SyncHttpClient (one transfer per call, on the calling thread);
// one transfer belongs to one thread at a time.
#pragma once

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/net/HttpHeaders.h"
#include "engine/net/NetSettings.h"

namespace engine {

struct TransferSpec {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::optional<std::string> body;  // none: no request body
    // Reads the file:// address in `url` and refuses every other scheme. Only for the engine's
    // explicit local-file calls, never for an address that came from outside.
    bool localFile = false;
    TransferKind kind = TransferKind::Api;
    long timeoutMs = 0;               // whole exchange; 0: the total limit of `kind` in the settings
    // Takes a configured easy handle of an earlier transfer and hands its own back when done
    // (the transfers of the shared multi handle; the synchronous client keeps its own).
    bool reuseHandle = false;
    NetSettings settings = NetSettings::Current();
};

class CurlTransfer {
public:
    explicit CurlTransfer(TransferSpec options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Non-empty when the transfer was refused before anything was sent (scheme, malformed address);
    // the easy handle is then null.
    const std::string& startError() const { return _startError; }
    CURL* easy() const { return _easy; }

    // Records the outcome once curl has ended the transfer.
    void Finish(CURLcode code);
    void MarkAborted();

    bool finished() const { return _finished; }
    bool aborted() const { return _aborted; }
    // True when a status line arrived (the response code is then non-zero).
    bool gotResponse() const { return _status != 0; }
    long status() const { return _status; }
    const std::string& statusMessage() const { return _statusMessage; }
    const HttpHeaders& responseHeaders() const { return _headers; }
    HttpHeaders TakeResponseHeaders() { return std::exchange(_headers, {}); }
    const std::string& body() const { return _body; }
    std::string TakeBody() { return std::exchange(_body, {}); }
    std::int64_t received() const { return _received; }
    // The announced body size, -1 while unknown.
    std::int64_t expected() const;
    // The transport's error in the engine's words, empty when the exchange completed.
    std::string ErrorText() const;
    bool bodyTooLarge() const { return _bodyTooLarge; }
    // True when one of the three time limits ended the transfer.
    bool timedOut() const { return _stalled || _code == CURLE_OPERATION_TIMEDOUT; }
    // The whole-exchange limit this transfer runs under.
    long totalLimitMs() const;

    // Validation every client applies to a request header (throws engine::ArgumentException).
    // The value never appears in the error text.
    static void CheckHeader(const std::string& name, const std::string& value);
    // Headers that the transport itself manages and no caller may set.
    static bool IsTransportHeader(const std::string& name);
    // "404 Not Found": the status with the reason phrase the server sent, or the standard one.
    static std::string StatusText(long status, const std::string& serverReason);

private:
    class HandlePool;
    // An easy handle with what was set on it once (see Configure).
    struct PooledHandle {
        CURL* easy = nullptr;
        bool configured = false;
        bool localFile = false;
        std::string userAgent;
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnTick(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow);
    void Configure();
    long StallLimitMs() const { return 1000 * std::max(1L, _spec.settings.stallTimeoutSeconds); }
    std::string TimeoutText() const;

    TransferSpec _spec;
    PooledHandle _handle;
    CURL* _easy = nullptr;
    curl_slist* _headerList = nullptr;
    std::string _startError;
    bool _finished = false;
    bool _aborted = false;
    bool _bodyTooLarge = false;
    CURLcode _code = CURLE_OK;
    long _status = 0;
    std::string _statusMessage;
    HttpHeaders _headers;
    std::string _body;
    std::int64_t _received = 0;
    // Stall watch: the last time bytes moved either way. curl's own low-speed check averages over
    // several seconds, so a stall would be noticed late; this one ends the transfer on time.
    std::chrono::steady_clock::time_point _startedAt = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _lastActivity = _startedAt;
    std::chrono::steady_clock::time_point _endedAt = _startedAt;
    curl_off_t _uploaded = 0;
    bool _stalled = false;
};

// Makes libcurl's global state ready once per process; any thread.
void EnsureCurlReady();

}  // namespace engine
