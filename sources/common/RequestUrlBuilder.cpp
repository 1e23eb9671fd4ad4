/*
 * Gathers a base address, one resource path and a list of query parameters, and joins them only in
 * Build, which leaves the object unchanged. The typed, optional and conditional variants all end
 * in the string WithParameter, where repeated names are refused. Build encodes the values but not
 * the resource, so an id that goes into the path has to pass EscapeSegment before ForResource.
 */
#include "sources/common/RequestUrlBuilder.h"

#include "engine/kernel/Exceptions.h"
#include "net/request/PercentEncoding.h"

namespace corvalin {

RequestUrlBuilder& RequestUrlBuilder::ForResource(std::string resource) {
    // An empty resource does not count as set, so a later call can still supply one.
    if (_resource.empty()) _resource = std::move(resource);
    return *this;
}

RequestUrlBuilder& RequestUrlBuilder::WithParameter(const std::string& name, std::string value) {
    for (const auto& parameter : _parameters) {
        if (parameter.first == name) {
            throw engine::ArgumentException("An item with the same key has already been added. Key: " + name);
        }
    }
    _parameters.emplace_back(name, std::move(value));
    return *this;
}

RequestUrlBuilder& RequestUrlBuilder::WithParameter(const std::string& name, std::int32_t value) {
    return WithParameter(name, std::to_string(value));
}

RequestUrlBuilder& RequestUrlBuilder::WithParameter(const std::string& name, std::int64_t value) {
    return WithParameter(name, std::to_string(value));
}

RequestUrlBuilder& RequestUrlBuilder::WithOptionalParameter(const std::string& name,
                                                            const std::optional<std::string>& value) {
    // A present but empty text is still added, as "name="; only an absent one is skipped.
    return value ? WithParameter(name, *value) : *this;
}

RequestUrlBuilder& RequestUrlBuilder::WithOptionalParameter(const std::string& name,
                                                            std::optional<std::int32_t> value) {
    return value ? WithParameter(name, *value) : *this;
}

RequestUrlBuilder& RequestUrlBuilder::WithConditionalParameter(const std::string& name, std::string value,
                                                               bool condition) {
    return condition ? WithParameter(name, std::move(value)) : *this;
}

std::string RequestUrlBuilder::Build() const {
    std::string address = _baseUrl;
    if (!_resource.empty()) {
        // Has to come before address.back(), which is undefined on an empty string.
        if (_baseUrl.empty()) throw engine::InvalidOperationException("A resource needs a base address.");
        if (address.back() != '/') address.push_back('/');
        address += _resource;
    }
    bool first = true;
    for (const auto& [name, value] : _parameters) {
        address.push_back(first ? '?' : '&');
        first = false;
        address += name;
        address.push_back('=');
        address += Networking::PercentEncoding::Unreserved(value);
    }
    return address;
}

std::string RequestUrlBuilder::EscapeSegment(std::string_view text) {
    // The strict form keeps "." itself: a whole "." or ".." segment takes the segment rule's form.
    if (text == "." || text == "..") return Networking::PercentEncoding::Segment(text);
    return Networking::PercentEncoding::Unreserved(text);
}

std::string RequestUrlBuilder::WithoutValue(const std::string& address, std::string_view name) {
    std::size_t query = address.find('?');
    if (query == std::string::npos) return address;
    const std::string pair = std::string(name) + "=";
    std::string result = address;
    // `at` stands on the '?' or '&' before a pair. For "p?key=ab&x=1" and "key", the pair matches
    // at 2, the value runs from 6 to the '&' at 8, and the result is "p?key=&x=1". The search
    // resumes after `at`, so a repeated name is emptied too; a last value is cut to the end of the
    // address.
    for (std::size_t at = query; at != std::string::npos && at < result.size(); at = result.find('&', at + 1)) {
        if (result.compare(at + 1, pair.size(), pair) != 0) continue;
        std::size_t value = at + 1 + pair.size();
        std::size_t end = result.find('&', value);
        result.erase(value, end == std::string::npos ? std::string::npos : end - value);
    }
    return result;
}

}  // namespace corvalin
