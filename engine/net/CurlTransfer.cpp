#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The scheme before "://", lower-cased; empty when the address has none.
std::string SchemeOf(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lowered(url.substr(0, colon));
}

std::string StandardReason(long status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return {};
    }
}

constexpr const char* MALFORMED_REPLY_TEXT = "Malformed reply: the server did not answer in HTTP";
constexpr const char* REDIRECT_SCHEME_TEXT = "Redirect refused: only http and https are allowed";

// "30 s", or "250 ms" for a limit that is not whole seconds.
std::string DurationText(long ms) {
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

}  // namespace

// Easy handles of finished transfers, kept configured for the next ones (at most MAX_KEPT).
// Any thread: the list is guarded by a lock held only to take or give one handle.
class CurlTransfer::HandlePool {
public:
    static PooledHandle Take() {
        State& state = Get();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.kept.empty()) return {};
        PooledHandle handle = std::move(state.kept.back());
        state.kept.pop_back();
        return handle;
    }

    static void Give(PooledHandle handle) {
        State& state = Get();
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            if (state.kept.size() < MAX_KEPT) {
                state.kept.push_back(std::move(handle));
                return;
            }
        }
        curl_easy_cleanup(handle.easy);
    }

private:
    static constexpr std::size_t MAX_KEPT = 32;
    struct State {
        std::mutex mutex;
        std::vector<PooledHandle> kept;
    };
    static State& Get() {
        // Never destroyed: transfers may end while the process exits.
        static State* state = new State();
        return *state;
    }
};

void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(TransferSpec options) : _spec(std::move(options)) {
    EnsureCurlReady();
    std::string scheme = SchemeOf(_spec.url);
    bool allowed = _spec.localFile ? scheme == "file" : (scheme == "http" || scheme == "https");
    if (scheme.empty()) {
        _startError = "Malformed URL";
    } else if (!allowed) {
        // The address itself stays out of the text: it may carry a token in its query.
        _startError = _spec.localFile ? "Not a local file address"
                                      : "Unsupported URL scheme '" + scheme + "': only http and https are allowed";
    }
    if (!_startError.empty()) return;
    _handle = _spec.reuseHandle ? HandlePool::Take() : PooledHandle{};
    if (!_handle.easy) _handle.easy = curl_easy_init();
    _easy = _handle.easy;
    if (!_easy) {
        _startError = "Out of memory";
        return;
    }
    Configure();
}

CurlTransfer::~CurlTransfer() {
    if (_easy && _spec.reuseHandle && _finished && !_aborted) {
        HandlePool::Give(std::move(_handle));
    } else if (_easy) {
        curl_easy_cleanup(_easy);
    }
    if (_headerList) curl_slist_free_all(_headerList);
}

// Options are set in two groups. What is the same for every transfer (callbacks, protocols,
// certificate checks) is set once per easy handle; a pooled handle keeps it, which saves most of the
// per-transfer cost of setting options up. Everything that belongs to this transfer, or may differ
// between transfers, is set every time, so that nothing of a handle's previous transfer carries over.
void CurlTransfer::Configure() {
    const NetSettings& s = _spec.settings;
    if (!_handle.configured) {
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnTick);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
        _handle.configured = true;
        _handle.localFile = !_spec.localFile;  // forces the protocols below
    }
    if (_handle.localFile != _spec.localFile) {
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, _spec.localFile ? "file" : "http,https");
        _handle.localFile = _spec.localFile;
    }
    if (_handle.userAgent != s.userAgent) {
        curl_easy_setopt(_easy, CURLOPT_USERAGENT, s.userAgent.c_str());
        _handle.userAgent = s.userAgent;
    }
    curl_easy_setopt(_easy, CURLOPT_URL, _spec.url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, s.maxRedirects);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, totalLimitMs());
    curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));

    const std::string& method = _spec.method;
    const bool hasBody = _spec.body || method == "POST";
    if (hasBody) {
        const char* data = _spec.body ? _spec.body->data() : "";
        std::size_t size = _spec.body ? _spec.body->size() : 0;
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, data);  // makes it a POST
        if (!_spec.headers.Has("Content-Type")) _spec.headers.Add("Content-Type", "application/octet-stream");
    } else {
        // Back to a plain GET (after clearing what a previous transfer's body left on the handle).
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
        curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(_easy, CURLOPT_NOBODY, method == "HEAD" ? 1L : 0L);
    const bool standard = method == "GET" || method == "HEAD" || (method == "POST" && hasBody);
    curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, standard ? nullptr : method.c_str());

    // A body goes out at once instead of waiting for a "100 Continue" (curl asks only for bodies).
    if (hasBody) _headerList = curl_slist_append(_headerList, "Expect:");
    for (const auto& [name, value] : _spec.headers.fields()) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        _headerList = curl_slist_append(_headerList, line.c_str());
    }
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    if (transfer->_received + static_cast<std::int64_t>(bytes) > transfer->_spec.settings.maxBodyBytes) {
        transfer->_bodyTooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->_lastActivity = std::chrono::steady_clock::now();
    transfer->_body.append(data, bytes);
    transfer->_received += static_cast<std::int64_t>(bytes);
    return bytes;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    transfer->_lastActivity = std::chrono::steady_clock::now();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim reply) replaces the previous one.
        transfer->_headers.Clear();
        transfer->_statusMessage.clear();
        auto space = line.find(' ');
        if (space != std::string_view::npos) {
            std::string rest = Trimmed(line.substr(space + 1));
            transfer->_status = std::strtol(rest.c_str(), nullptr, 10);
            auto reason = rest.find(' ');
            if (reason != std::string::npos) transfer->_statusMessage = Trimmed(rest.substr(reason + 1));
        }
        return bytes;
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        transfer->_headers.Add(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    return bytes;
}

int CurlTransfer::OnTick(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t upNow) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    auto now = std::chrono::steady_clock::now();
    if (upNow != transfer->_uploaded) {
        transfer->_uploaded = upNow;
        transfer->_lastActivity = now;
    }
    if (now - transfer->_lastActivity < std::chrono::milliseconds(transfer->StallLimitMs())) return 0;
    transfer->_stalled = true;
    return 1;  // ends the transfer
}

void CurlTransfer::Finish(CURLcode code) {
    _finished = true;
    _code = code;
    _endedAt = std::chrono::steady_clock::now();
    if (_easy && _status == 0) {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _status = status;
    }
    if (_status != 0 && _statusMessage.empty()) _statusMessage = StandardReason(_status);
    // Nobody reads the body of a failed exchange: it goes now, not when the last owner lets go.
    if (code != CURLE_OK || _stalled || _bodyTooLarge) std::string().swap(_body);
}

void CurlTransfer::MarkAborted() {
    _finished = true;
    _aborted = true;
    std::string().swap(_body);
}

long CurlTransfer::totalLimitMs() const {
    return _spec.timeoutMs > 0 ? _spec.timeoutMs : _spec.settings.TotalTimeoutMs(_spec.kind);
}

std::string CurlTransfer::TimeoutText() const {
    if (_stalled) {
        return "Request timeout: nothing moved for " + DurationText(StallLimitMs()) + " (stall limit)";
    }
    // curl says "timed out" for both its limits. The connect limit is the one that ended the
    // transfer when it is the shorter one and the total limit had not been reached yet.
    const long total = totalLimitMs();
    const long connect = _spec.settings.connectTimeoutMs;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             _endedAt - _startedAt).count();
    if (connect > 0 && connect < total && elapsed < total) {
        return "Request timeout: no connection within " + DurationText(connect) + " (connect limit)";
    }
    return "Request timeout: not done within " + DurationText(total) + " (total limit)";
}

std::int64_t CurlTransfer::expected() const {
    if (!_easy) return -1;
    curl_off_t length = -1;
    if (curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return static_cast<std::int64_t>(length);
}

std::string CurlTransfer::ErrorText() const {
    if (!_startError.empty()) return _startError;
    if (_aborted) return "Request aborted";
    if (!_finished) return {};
    if (_stalled) return TimeoutText();
    if (_bodyTooLarge || _code == CURLE_FILESIZE_EXCEEDED) {
        return "Response body exceeds the limit of " + std::to_string(_spec.settings.maxBodyBytes) + " bytes";
    }
    switch (_code) {
        case CURLE_OK: return {};
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_OPERATION_TIMEDOUT: return TimeoutText();
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_GOT_NOTHING: return "Received no data in response";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR: return "Failed to receive data";
        case CURLE_SEND_ERROR: return "Failed to transmit data";
        // The first address was checked before the start: this is a redirect to another scheme, or
        // a reply without an HTTP status line (curl takes it for HTTP/0.9, which it refuses).
        case CURLE_UNSUPPORTED_PROTOCOL: return _status != 0 ? REDIRECT_SCHEME_TEXT : MALFORMED_REPLY_TEXT;
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_PEER_FAILED_VERIFICATION: return "Unable to verify the server's certificate";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE: return "Unable to complete SSL connection";
        case CURLE_FILE_COULDNT_READ_FILE:
        case CURLE_READ_ERROR: return "Cannot read file";
        case CURLE_WEIRD_SERVER_REPLY: return MALFORMED_REPLY_TEXT;
        case CURLE_OUT_OF_MEMORY: return "Out of memory";
        default: return std::string("Unknown error (") + curl_easy_strerror(_code) + ")";
    }
}

void CurlTransfer::CheckHeader(const std::string& name, const std::string& value) {
    if (name.empty()) throw ArgumentException("Cannot set a request header with an empty name");
    for (unsigned char c : name) {
        if (!IsTokenChar(c)) throw ArgumentException("Cannot set a request header with an invalid name: " + Clip(name, 64));
    }
    for (unsigned char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') {
            throw ArgumentException("Cannot set the request header " + name + ": its value contains a line break or NUL");
        }
    }
    if (IsTransportHeader(name)) throw ArgumentException("Cannot override system-specified headers: " + name);
}

bool CurlTransfer::IsTransportHeader(const std::string& name) {
    static const std::array<std::string_view, 10> names = {
        "content-length", "transfer-encoding", "host", "connection", "keep-alive",
        "expect", "te", "trailer", "upgrade", "proxy-connection"};
    std::string lower = Lowered(name);
    return std::find(names.begin(), names.end(), lower) != names.end();
}

std::string CurlTransfer::StatusText(long status, const std::string& serverReason) {
    std::string reason = serverReason.empty() ? StandardReason(status) : serverReason;
    return reason.empty() ? std::to_string(status) : std::to_string(status) + " " + reason;
}

}  // namespace engine
