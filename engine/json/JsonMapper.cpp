/*
 * Holds the non-template half of the JSON reader: parsing behind a depth check, error texts, and
 * the comparison used to match keys. ParseText builds the tree that the header's templates walk;
 * when a property fails there, ThrowProperty wraps the error once per record level, so the final
 * message reads as a path.
 */
#include "engine/json/JsonMapper.h"

#include <cctype>

namespace engine {

std::string JsonReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

namespace detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char above 127 may be,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void ThrowWrongKind(const char* expected, const nlohmann::json& value) {
    throw FormatException(std::string("Expected ") + expected + ", found " + JsonReader::KindOf(value) + ".");
}

void ThrowProperty(const std::string& record, const std::string& property, const std::exception& error) {
    std::string reason = error.what();
    // A nested failure already names its own property path: put this level in front of it.
    const std::string prefix = "Error reading ";
    // With record "Bag" and property "items", an inner "Error reading Item.count: Expected an
    // integer, found a text." becomes "Error reading Bag.items: Item.count: Expected an integer,
    // found a text."
    if (reason.rfind(prefix, 0) == 0) reason = reason.substr(prefix.size());
    throw FormatException(prefix + record + "." + property + ": " + Clip(reason));
}

nlohmann::json ParseText(std::string_view text) {
    // The depth is checked before parsing, so a hostile document never builds a deep tree.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            // Brackets inside a string are text, so they must not reach the depth count.
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 128th open level still passes; the 129th throws.
            if (++depth > JsonReader::MAX_DEPTH) {
                throw FormatException("JSON nested more than " + std::to_string(JsonReader::MAX_DEPTH) +
                                      " levels deep.");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value
    // and is reported below.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) throw FormatException("The text is not valid JSON.");
    return root;
}

}  // namespace detail

bool JsonNestedDeeperThan(const nlohmann::json& value, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        // With limit 1, [1] gives false, while [[]] gives true: its inner array is popped with
        // depth 2.
        if (depth > limit) return true;
        for (const auto& child : *node) {
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
        }
    }
    return false;
}

}  // namespace engine
