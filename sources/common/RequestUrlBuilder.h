// Builds the address of one request to an outside video service: a base address, an optional
// resource path and ordered query parameters. Values are percent-encoded as one query component
// (UTF-8; everything but A-Z a-z 0-9 - . _ ~ as "%XX", a blank as "%20"), so no value can add a
// parameter or a fragment; names go out as written, so a name may carry a fixed query fragment
// ("m2w&q"). Ids put into a path go through EscapeSegment, the same rule for one path segment.
// A plain object used once per address; any thread, not shared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvalin {

class RequestUrlBuilder {
public:
    static RequestUrlBuilder ForBaseUrl(std::string url) { return RequestUrlBuilder(std::move(url)); }

    // Sets the resource path unless one is set already (the first call wins).
    RequestUrlBuilder& ForResource(std::string resource);
    // Each adds the parameter; a name that is present already throws engine::ArgumentException and
    // the first value stays.
    RequestUrlBuilder& WithParameter(const std::string& name, std::string value);
    RequestUrlBuilder& WithParameter(const std::string& name, const char* value) {
        return WithParameter(name, std::string(value ? value : ""));
    }
    RequestUrlBuilder& WithParameter(const std::string& name, std::int32_t value);
    RequestUrlBuilder& WithParameter(const std::string& name, std::int64_t value);
    // Adds only a present value.
    RequestUrlBuilder& WithOptionalParameter(const std::string& name, const std::optional<std::string>& value);
    RequestUrlBuilder& WithOptionalParameter(const std::string& name, std::optional<std::int32_t> value);
    // Adds only when the condition holds.
    RequestUrlBuilder& WithConditionalParameter(const std::string& name, std::string value, bool condition);

    // The base address, "/" and the resource (no second "/" after a base that ends in one), then
    // "?name=value" and "&name=value" in the order added. Throws engine::InvalidOperationException
    // for a resource on an empty base address.
    std::string Build() const;

    // The address with the value of every `name` pair of its query left out ("...&name="): what
    // may be logged or tracked of an address that carries a key or a token.
    static std::string WithoutValue(const std::string& address, std::string_view name);

    // One path segment in the same encoding; "." and ".." are encoded whole, so an id never becomes
    // a path step.
    static std::string EscapeSegment(std::string_view text);

private:
    explicit RequestUrlBuilder(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}

    std::string _baseUrl;
    std::string _resource;
    std::vector<std::pair<std::string, std::string>> _parameters;  // insertion order, names unique
};

}  // namespace corvalin
