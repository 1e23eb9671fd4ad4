/*
 * Parses JSON text into an nlohmann tree and reads or edits it through light handles. Each handle
 * pairs shared ownership of the whole tree with a pointer to one node in it, so a child handle
 * keeps the tree alive and writes through it change that same tree. Parse and TryParse both go
 * through ParseValue, which scans the raw text for NUL bytes and excess nesting before the real
 * parser sees it. Most readers branch on Tag(), which also covers the missing node, and so fall
 * back to a default instead of throwing on a node of another kind.
 */
#include "engine/json/JSONNode.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdlib>

#include "engine/kernel/Exceptions.h"

namespace engine {

JSONNode::JSONNode(nlohmann::json value) : _root(std::make_shared<nlohmann::json>(std::move(value))) {
    _node = _root.get();
}

namespace {

// Relaxed access is enough: the limit is a lone number and no other data is published through it.
std::atomic<int> g_maxDepth{512};

// What nlohmann's parser lets through: its lexer takes a NUL byte for the end of the input, so
// "5\0garbage" would read as 5, and it nests as deep as memory allows. JSON has no raw NUL
// anywhere (not even inside a string), so one NUL refuses the text. Returns the reason, or empty.
std::string CheckShape(std::string_view text, int maxDepth) {
    // Counts only brackets outside strings, so ["[["] has depth 1. Unbalanced or mismatched
    // brackets are not judged here; the parser refuses them.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') return "NUL byte at offset " + std::to_string(i);
        if (inString) {
            if (c == '\\') {
                // In "a\"]" the escaped quote must not close the string, or the ] after it would
                // be counted. The skipped character misses the check at the top of the loop, so it
                // gets its own NUL check.
                ++i;  // the escaped character, whatever it is, cannot end the string
                if (i < text.size() && text[i] == '\0') return "NUL byte at offset " + std::to_string(i);
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit itself is allowed: with maxDepth 2, [[1]] passes and [[[1]]] is refused at
            // offset 2.
            if (++depth > maxDepth) {
                return "nesting deeper than " + std::to_string(maxDepth) + " levels at offset " + std::to_string(i);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

// Zero or a negative depth becomes 1; otherwise every array and object would be refused.
void JSONNode::SetMaxDepth(int depth) { g_maxDepth.store(std::max(1, depth), std::memory_order_relaxed); }

int JSONNode::maxDepth() { return g_maxDepth.load(std::memory_order_relaxed); }

std::optional<nlohmann::json> JSONNode::ParseValue(std::string_view text, std::string* error,
                                                   int maxNesting) noexcept {
    try {
        // Must run before the parser, which would otherwise already have built the deep tree. It
        // stands inside the try because building its message may allocate, and an exception
        // leaving a noexcept function ends the program.
        std::string problem = CheckShape(text, maxNesting > 0 ? maxNesting : maxDepth());
        if (problem.empty()) {
            auto value = nlohmann::json::parse(text.begin(), text.end());
            return value;
        }
        if (error) *error = std::move(problem);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

JSONNode JSONNode::Parse(std::string_view text) {
    std::string error;
    auto value = ParseValue(text, &error);
    if (!value) throw FormatException(Clip("Invalid JSON: " + error));
    return JSONNode(std::move(*value));
}

std::optional<JSONNode> JSONNode::TryParse(std::string_view text) noexcept {
    // ParseValue does not throw, but moving its result into a new shared tree allocates and can.
    try {
        auto value = ParseValue(text);
        if (!value) return std::nullopt;
        return JSONNode(std::move(*value));
    } catch (...) {
        return std::nullopt;
    }
}

// Missing (no node) and Null (a JSON null that is present) stay distinct. nlohmann's three number
// kinds become one Number; its kinds without a JSON counterpart, such as binary, read as Null.
JSONNodeType JSONNode::Tag() const {
    if (!_node) return JSONNodeType::Missing;
    switch (_node->type()) {
        case nlohmann::json::value_t::null: return JSONNodeType::Null;
        case nlohmann::json::value_t::string: return JSONNodeType::String;
        case nlohmann::json::value_t::boolean: return JSONNodeType::Boolean;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return JSONNodeType::Number;
        case nlohmann::json::value_t::array: return JSONNodeType::Array;
        case nlohmann::json::value_t::object: return JSONNodeType::Object;
        default: return JSONNodeType::Null;
    }
}

JSONNode JSONNode::operator[](std::string_view key) const {
    if (!_node || !_node->is_object()) return {};
    // Uses find because nlohmann's own operator[] would insert a null member for an unknown key,
    // so that a mere read would change the shared tree.
    auto it = _node->find(key);
    if (it == _node->end()) return {};
    return JSONNode(_root, &*it);
}

JSONNode JSONNode::operator[](std::size_t index) const {
    // The bound check also protects the tree: nlohmann's operator[] on a mutable array fills it
    // with nulls up to an index past the end.
    if (!_node || !_node->is_array() || index >= _node->size()) return {};
    return JSONNode(_root, &(*_node)[index]);
}

// A member whose value is null still counts as present.
bool JSONNode::HasKey(std::string_view key) const {
    return _node && _node->is_object() && _node->find(key) != _node->end();
}

std::size_t JSONNode::Count() const {
    // The kind is tested first because nlohmann reports size 1 for strings, numbers and booleans.
    return (_node && (_node->is_array() || _node->is_object())) ? _node->size() : 0;
}

// nlohmann::json keeps members sorted by name, so {"b":1,"a":2} gives "a", "b" and not the order
// of the text. Children() follows the same order, so the two lists match by position.
std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    if (IsObject()) {
        for (auto it = _node->begin(); it != _node->end(); ++it) keys.push_back(it.key());
    }
    return keys;
}

std::vector<JSONNode> JSONNode::Children() const {
    std::vector<JSONNode> children;
    if (_node && (_node->is_array() || _node->is_object())) {
        for (auto& child : *_node) children.push_back(JSONNode(_root, &child));
    }
    return children;
}

std::string JSONNode::NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // to_chars gives the shortest text that reads back as the same double, whatever the locale:
    // 5.0 becomes "5". It writes no terminating NUL, so the string is cut at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JSONNode::Value() const {
    switch (Tag()) {
        case JSONNodeType::String: return _node->get<std::string>();
        case JSONNodeType::Number:
            if (_node->is_number_integer()) return std::to_string(_node->get<std::int64_t>());
            if (_node->is_number_unsigned()) return std::to_string(_node->get<std::uint64_t>());
            return NumberText(_node->get<double>());
        case JSONNodeType::Boolean: return _node->get<bool>() ? "true" : "false";
        case JSONNodeType::Null: return "null";
        default: return "";
    }
}

double JSONNode::AsDouble() const {
    switch (Tag()) {
        case JSONNodeType::Number: return _node->get<double>();
        case JSONNodeType::Boolean: return _node->get<bool>() ? 1.0 : 0.0;
        case JSONNodeType::String: {
            const std::string& text = _node->get_ref<const std::string&>();
            const char* begin = text.c_str();
            char* end = nullptr;
            // Reads the longest leading number, so "12px" gives 12. When nothing can be read,
            // `end` stays at `begin` and the result is 0.
            double value = std::strtod(begin, &end);
            return end == begin ? 0.0 : value;
        }
        default: return 0.0;
    }
}

namespace {
// Drops the fraction towards zero and clamps to T's range, since casting a double outside it is
// undefined: for int32, -2.9 gives -2 and 3e9 gives 2147483647.
template <typename T>
T Truncate(double value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(value);
    // Needs >= and not >: the int64 maximum, 2^63-1, rounds up to 2^63 as a double, and 2^63
    // itself no longer fits.
    if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(t);
}
}  // namespace

// Going through double loses nothing here, as a double holds every int32 exactly.
std::int32_t JSONNode::AsInt() const { return Truncate<std::int32_t>(AsDouble()); }

std::int64_t JSONNode::AsLong() const {
    // Skips the double, which would turn 9007199254740993 into 9007199254740992.
    if (Tag() == JSONNodeType::Number && _node->is_number_integer()) return _node->get<std::int64_t>();
    return Truncate<std::int64_t>(AsDouble());
}

bool JSONNode::AsBool() const {
    switch (Tag()) {
        case JSONNodeType::Boolean: return _node->get<bool>();
        case JSONNodeType::Number: return _node->get<double>() != 0.0;
        case JSONNodeType::String: {
            std::string text = _node->get<std::string>();
            // tolower is undefined for negative values, which a plain char can have for non-ASCII
            // bytes; hence the unsigned cast.
            for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Only the whole word counts: the string "1" is false although the number 1 is true.
            return text == "true";
        }
        default: return false;
    }
}

// Invalid UTF-8 inside strings is written with replacement characters instead of failing.
std::string JSONNode::ToString() const {
    return _node ? _node->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : std::string();
}
std::string JSONNode::ToPrettyString() const {
    return _node ? _node->dump(4, ' ', false, nlohmann::json::error_handler_t::replace) : std::string();
}

// Does nothing on a missing node, and indexing never creates members: node["a"].Set(...) has no
// effect until "a" exists. Scalars and arrays are left alone as well; an existing member is
// overwritten.
void JSONNode::Set(std::string_view key, const nlohmann::json& value) {
    if (!_node) return;
    if (_node->is_null()) *_node = nlohmann::json::object();
    if (_node->is_object()) (*_node)[std::string(key)] = value;
}

void JSONNode::Add(const nlohmann::json& value) {
    if (!_node) return;
    // A null node becomes an empty array first, so the first Add can start a list. Objects and
    // other scalars stay unchanged.
    if (_node->is_null()) *_node = nlohmann::json::array();
    if (_node->is_array()) _node->push_back(value);
}

}  // namespace engine
