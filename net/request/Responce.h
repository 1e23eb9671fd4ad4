// One reply of the maker's API as the request layer hands it over: the parsed body, its text, the
// status code, the transport's error text and the response headers, with the readers of the paging
// total and the server clock. Made by the send routine (or locally, as the offline reply); a plain
// value, copies share the parsed body. Main thread (promises of it are main-thread objects).
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/async/Promise.h"
#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/HttpHeaders.h"

namespace corvalin {

class Responce {
public:
    using HeaderMap = std::map<std::string, std::string, engine::CaseInsensitiveLess>;
    using SuccessAction = std::function<void()>;
    using ErrorAction = std::function<void(const std::string& failure)>;

    static constexpr std::int64_t OFFLINE_CODE = 524;
    static constexpr const char* OFFLINE_ERROR = "no internet connection";

    // `headers` is absent when the request never went out. A success is a status from 1 to 299 with
    // no transport error: a reply that never got a status (code 0) or that broke off after its
    // status (an error text beside the code) is a failure, so callers never read a lost body as an
    // empty one.
    Responce(engine::JSONNode json, std::string plainText, std::int64_t code, std::string error,
             std::optional<HeaderMap> headers);
    // The reply made up when nothing was sent: 524, "no internet connection", the body
    // {"error": "no internet connection"}, no headers.
    static Responce Offline();

    // The parsed body; the missing node when the body is not JSON.
    const engine::JSONNode& JSON() const { return _json; }
    const std::string& PlainText() const { return _plainText; }
    std::int64_t Code() const { return _code; }
    // Empty when the transport reported no error.
    const std::string& Error() const { return _error; }
    bool IsSuccess() const { return _isSuccess; }
    const std::optional<HeaderMap>& Headers() const { return _headers; }

    // On success calls onSuccess (when given); a throw from it reaches onError as the error's
    // message. Otherwise calls onError (when given) with FailureText().
    void Check(const SuccessAction& onSuccess, const ErrorAction& onError) const;
    // Resolved on success, else rejected with a RequestExecutionException of FailureText().
    engine::Promise<> Check() const;
    // "CODE: ERROR\n BODY", the body cut to 1 KiB (it is outside text bound for logs and toasts).
    std::string FailureText() const;

    // Pages of `perPage` items for the "X-Total-Count" total, rounded up; 1 when the header is
    // missing, for every page size. Throws engine::ArgumentOutOfRangeException for a page
    // size below 1, and the header's conversion failure for a total that is not a number.
    int GetPageCount(int perPage) const;
    // "X-Total-Count", -1 when missing.
    std::int64_t TotalCount() const;
    // Local clock (ms since the epoch) minus "X-Server-Time": how far the local clock runs ahead of
    // the server's, for moving server timestamps onto it. 0 when the header is missing.
    std::int64_t GetDelta() const;
    bool HasHeader(const std::string& name) const;

    // The header converted to T (32- or 64-bit integers, or text); the default when there are no
    // headers, the name is missing or T has no text conversion. A text that is not a T throws
    // engine::FormatException.
    template <typename T>
    T GetHeader(const std::string& name, T defaultValue) const;

private:
    template <typename T>
    static T ParseInteger(const std::string& name, const std::string& text);

    engine::JSONNode _json;
    std::string _plainText;
    std::int64_t _code = 0;
    std::string _error;
    bool _isSuccess = false;
    std::optional<HeaderMap> _headers;
};

template <typename T>
T Responce::GetHeader(const std::string& name, T defaultValue) const {
    if (!_headers) return defaultValue;
    auto found = _headers->find(name);
    if (found == _headers->end()) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>) {
        return found->second;
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return ParseInteger<T>(name, found->second);
    } else {
        return defaultValue;
    }
}

template <typename T>
T Responce::ParseInteger(const std::string& name, const std::string& text) {
    // Invariant integer text: blanks around it and a leading sign allowed, nothing else.
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) throw engine::FormatException("Header " + name + " is not a number.");
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    T value{};
    auto [stop, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        throw engine::FormatException("Header " + name + " is out of range.");
    }
    if (error != std::errc() || stop != last) throw engine::FormatException("Header " + name + " is not a number.");
    return value;
}

}  // namespace corvalin
