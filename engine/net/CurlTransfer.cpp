#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>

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

}  // namespace

void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(TransferSpec options) : _spec(std::move(options)) {
    EnsureCurlReady();
    std::string scheme = SchemeOf(_spec.url);
    bool allowed = scheme == "http" || scheme == "https" || (scheme == "file" && _spec.allowFileScheme);
    if (scheme.empty()) {
        _startError = "Malformed URL";
    } else if (!allowed) {
        // The address itself stays out of the text: it may carry a token in its query.
        _startError = "Unsupported URL scheme '" + scheme + "': only http and https are allowed";
    }
    if (!_startError.empty()) return;
    _easy = curl_easy_init();
    if (!_easy) {
        _startError = "Out of memory";
        return;
    }
    Configure();
}

CurlTransfer::~CurlTransfer() {
    if (_easy) curl_easy_cleanup(_easy);
    if (_headerList) curl_slist_free_all(_headerList);
}

void CurlTransfer::Configure() {
    const NetSettings& s = _spec.settings;
    curl_easy_setopt(_easy, CURLOPT_URL, _spec.url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, _spec.allowFileScheme ? "http,https,file" : "http,https");
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, s.maxRedirects);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnTick);
    curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
    if (_spec.timeoutMs > 0) curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, _spec.timeoutMs);
    curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
    curl_easy_setopt(_easy, CURLOPT_USERAGENT, s.userAgent.c_str());
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);

    std::string method = _spec.method;
    if (method == "HEAD") {
        curl_easy_setopt(_easy, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
        curl_easy_setopt(_easy, CURLOPT_POST, 1L);
    } else if (method != "GET") {
        curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (_spec.body || method == "POST") {
        const char* data = _spec.body ? _spec.body->data() : "";
        std::size_t size = _spec.body ? _spec.body->size() : 0;
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, data);
        if (!_spec.headers.Has("Content-Type")) _spec.headers.Add("Content-Type", "application/octet-stream");
    }
    // Bodies go out at once instead of waiting for a "100 Continue".
    _headerList = curl_slist_append(_headerList, "Expect:");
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
    auto limit = std::chrono::seconds(std::max(1L, transfer->_spec.settings.stallTimeoutSeconds));
    if (now - transfer->_lastActivity < limit) return 0;
    transfer->_stalled = true;
    return 1;  // ends the transfer
}

void CurlTransfer::Finish(CURLcode code) {
    _finished = true;
    _code = code;
    if (_easy && _status == 0) {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _status = status;
    }
    if (_status != 0 && _statusMessage.empty()) _statusMessage = StandardReason(_status);
}

void CurlTransfer::MarkAborted() {
    _finished = true;
    _aborted = true;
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
    if (_stalled) return "Request timeout";
    if (_bodyTooLarge || _code == CURLE_FILESIZE_EXCEEDED) {
        return "Response body exceeds the limit of " + std::to_string(_spec.settings.maxBodyBytes) + " bytes";
    }
    switch (_code) {
        case CURLE_OK: return {};
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_GOT_NOTHING: return "Received no data in response";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR: return "Failed to receive data";
        case CURLE_SEND_ERROR: return "Failed to transmit data";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_PEER_FAILED_VERIFICATION: return "Unable to verify the server's certificate";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE: return "Unable to complete SSL connection";
        case CURLE_FILE_COULDNT_READ_FILE:
        case CURLE_READ_ERROR: return "Cannot read file";
        case CURLE_WEIRD_SERVER_REPLY: return "Invalid response from server";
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
