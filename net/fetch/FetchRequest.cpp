/*
 * Builds a request from optional parts or from JSON and writes it back as JSON. FromJson passes
 * what it finds to the constructor, which alone decides what must be present, so both ways of
 * building fail alike. An absent body or header list stays distinct from an empty one in both
 * directions.
 */
#include "net/fetch/FetchRequest.h"

#include "engine/kernel/Exceptions.h"
#include "engine/net/HttpHeaders.h"

namespace corvalin {
namespace {

// Marked noreturn because the constructor dereferences the verb and the address right after these
// checks.
[[noreturn]] void NullArgument(const char* name) {
    throw engine::ArgumentNullException(std::string("Value cannot be null.\nParameter name: ") + name);
}

// The member of `node` whose name equals `name` without regard to letter case.
engine::JSONNode Member(const engine::JSONNode& node, std::string_view name) {
    // If several names differ only in letter case, the first one in key order wins.
    for (const std::string& key : node.Keys()) {
        if (engine::EqualsIgnoreCase(key, name)) return node[key];
    }
    return {};
}

std::optional<std::string> TextOf(const engine::JSONNode& value) {
    // An explicit null counts as absent, so "verb": null fails like a missing verb, while an empty
    // text is accepted.
    if (value.IsMissing() || value.IsNull()) return std::nullopt;
    return value.Value();
}

}  // namespace

FetchRequest::FetchRequest(std::optional<std::string> verb, std::optional<std::string> url,
                           std::optional<std::string> body, std::optional<FetchRequestHeaders> headers) {
    if (!verb) NullArgument("verb");
    if (!url) NullArgument("url");
    _verb = std::move(*verb);
    _url = std::move(*url);
    _body = std::move(body);
    _headers = std::move(headers);
}

FetchRequest FetchRequest::FromJson(const engine::JSONNode& node) {
    std::optional<FetchRequestHeaders> headers;
    engine::JSONNode headerNode = Member(node, "headers");
    // An empty object gives an empty header list; a value that is not an object gives no list.
    if (headerNode.IsObject()) {
        headers.emplace();
        for (const std::string& key : headerNode.Keys()) headers->emplace_back(key, headerNode[key].Value());
    }
    return FetchRequest(TextOf(Member(node, "verb")), TextOf(Member(node, "url")), TextOf(Member(node, "body")),
                        std::move(headers));
}

nlohmann::json FetchRequest::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    json["verb"] = _verb;
    json["url"] = _url;
    json["body"] = _body ? nlohmann::json(*_body) : nlohmann::json();
    if (_headers) {
        nlohmann::json headers = nlohmann::json::object();
        // A JSON object holds a name once, so of repeated headers with the same spelling the last
        // value remains.
        for (const auto& [name, value] : *_headers) headers[name] = value;
        json["headers"] = headers;
    } else {
        json["headers"] = nullptr;
    }
    return json;
}

}  // namespace corvalin
