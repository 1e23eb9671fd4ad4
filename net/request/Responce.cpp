#include "net/request/Responce.h"

#include "core/util/NumericExtension.h"
#include "net/request/RequestExecutionException.h"

namespace corvalin {

Responce::Responce(engine::JSONNode json, std::string plainText, std::int64_t code, std::string error,
                   std::optional<HeaderMap> headers)
    : _json(std::move(json)),
      _plainText(std::move(plainText)),
      _code(code),
      _error(std::move(error)),
      _isSuccess(code > 0 && code < 300 && _error.empty()),
      _headers(std::move(headers)) {}

Responce Responce::Offline() {
    std::string text = std::string("{\"error\": \"") + OFFLINE_ERROR + "\"}";
    return Responce(engine::JSONNode::Parse(text), text, OFFLINE_CODE, OFFLINE_ERROR, std::nullopt);
}

std::string Responce::FailureText() const {
    return std::to_string(_code) + ": " + _error + "\n " + engine::Clip(_plainText);
}

void Responce::Check(const SuccessAction& onSuccess, const ErrorAction& onError) const {
    if (!_isSuccess) {
        if (onError) onError(FailureText());
        return;
    }
    if (!onSuccess) return;
    try {
        onSuccess();
    } catch (...) {
        if (onError) onError(engine::Message(std::current_exception()));
    }
}

engine::Promise<> Responce::Check() const {
    if (_isSuccess) return engine::Promise<>::Resolved();
    return engine::Promise<>::Rejected(RequestExecutionException(FailureText()));
}

int Responce::GetPageCount(int perPage) const {
    if (perPage < 1) throw engine::ArgumentOutOfRangeException("perPage must be positive");
    // Without a total there is one page, whatever its size (the plain quotient would give -1 pages
    // of one item).
    if (!HasHeader("X-Total-Count")) return 1;
    std::int64_t total = GetHeader<std::int64_t>("X-Total-Count", -1);
    std::int64_t pages = total / perPage + (total % perPage != 0 ? 1 : 0);
    return static_cast<int>(pages);
}

std::int64_t Responce::TotalCount() const { return GetHeader<std::int64_t>("X-Total-Count", -1); }

std::int64_t Responce::GetDelta() const {
    // Without a server clock the times are taken as they stand: a delta of "now" would move every
    // converted time to near the epoch.
    if (!HasHeader("X-Server-Time")) return 0;
    return DateTimeExtensions::CurrentTimeMillis() - GetHeader<std::int64_t>("X-Server-Time", -1);
}

bool Responce::HasHeader(const std::string& name) const { return _headers && _headers->count(name) != 0; }

}  // namespace corvalin
