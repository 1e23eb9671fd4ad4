/*
 * Holds a reply together with the request that led to it, looks up headers by name and writes the
 * whole as one JSON text.
 */
#include "net/fetch/FetchResponse.h"

#include "engine/kernel/Exceptions.h"
#include "engine/net/HttpHeaders.h"

namespace corvalin {

FetchResponse::FetchResponse(FetchRequest request, std::optional<std::string> body, int status,
                             FetchResponseHeaders headers)
    : _request(std::move(request)), _responseStatus(status), _headers(std::move(headers)) {
    if (!body) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: body");
    _responseText = std::move(*body);
}

// The pointer refers into this object, so it must not be used after the response is destroyed or
// assigned to.
const std::vector<std::string>* FetchResponse::Header(const std::string& name) const {
    for (const auto& [key, parts] : _headers) {
        if (engine::EqualsIgnoreCase(key, name)) return &parts;
    }
    return nullptr;
}

std::string FetchResponse::ToJson() const {
    // Written by hand so the members keep this order.
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, parts] : _headers) headers[name] = parts;
    // Invalid UTF-8 is written as the replacement character; with the library's default handler
    // dump would throw on a body in another encoding.
    auto dump = [](const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    // Only the outer order is fixed by hand; the members of the nested request and headers follow
    // the JSON library's own order.
    return "{\"headers\":" + dump(headers) + ",\"status\":" + std::to_string(_responseStatus) +
           ",\"body\":" + dump(_responseText) + ",\"request\":" + dump(_request.ToJson()) + "}";
}

}  // namespace corvalin
