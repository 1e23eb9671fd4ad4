/*
 * Reads fall into two families that both look a member up with node[key] and then decide by its
 * JSON kind. The Opt reads accept just the matching kind and otherwise return the caller's default
 * or nothing. The Get reads are lenient: they also convert text, and fall back to a fixed value.
 * Integer reads of both families pass through double and end in TruncateTo, while the lenient
 * numeric ones first go through NumberOf. No state is kept between calls.
 */
#include "core/util/JSONNodeExtensions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace corvalin {
namespace {

using engine::JSONNodeType;

// Casting a double outside T's range is undefined behaviour, so NaN and the limits are dealt with
// before the cast. For int32, -2.7 gives -2, 3e9 gives 2147483647 and infinity also ends at the
// limit.
template <typename T>
T TruncateTo(double value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(value);
    // The comparison must be >=: the int64 maximum is rounded up to 2^63 as a double, and casting
    // exactly that value would already overflow.
    if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(t);
}

// A number, or a string that holds one whole ("5", " 2.5 "); nothing otherwise.
std::optional<double> NumberOf(const engine::JSONNode& value) {
    if (value.IsNumber()) return value.AsDouble();
    if (!value.IsString()) return std::nullopt;
    std::string text = value.Value();
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod skips leading blanks itself, so the loop below has to handle just the trailing ones.
    // It also reads "inf" and "nan", which TruncateTo turns into a limit and 0.
    double number = std::strtod(begin, &end);
    // No characters consumed means there was no number, as with "" or "abc"; without this test
    // such text would read as 0 and look like a real value.
    if (end == begin) return std::nullopt;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Leftover text rejects the whole string: "720p" stops at the "p", so GetInt gives 0 and not
    // 720.
    if (*end) return std::nullopt;
    return number;
}

}  // namespace

std::string JSONNodeExtensions::OptString(const JSONNode& node, std::string_view key, const std::string& defaultValue) {
    JSONNode value = node[key];
    if (!value.IsString()) return defaultValue;
    std::string text = value.Value();
    // An empty string counts as absent here, whereas GetString returns it as it is.
    return text.empty() ? defaultValue : text;
}

std::int32_t JSONNodeExtensions::OptInt(const JSONNode& node, std::string_view key, std::int32_t defaultValue) {
    JSONNode value = node[key];
    return value.IsNumber() ? TruncateTo<std::int32_t>(value.AsDouble()) : defaultValue;
}

std::int64_t JSONNodeExtensions::OptLong(const JSONNode& node, std::string_view key, std::int64_t defaultValue) {
    JSONNode value = node[key];
    return value.IsNumber() ? TruncateTo<std::int64_t>(value.AsDouble()) : defaultValue;
}

bool JSONNodeExtensions::OptBool(const JSONNode& node, std::string_view key, bool defaultValue) {
    JSONNode value = node[key];
    return value.IsBoolean() ? value.AsBool() : defaultValue;
}

std::optional<engine::JSONNode> JSONNodeExtensions::OptArray(const JSONNode& node, std::string_view key) {
    JSONNode value = node[key];
    if (value.IsArray()) return value;
    return std::nullopt;
}

std::string JSONNodeExtensions::GetString(const JSONNode& node, std::string_view key) { return node[key].Value(); }

std::int32_t JSONNodeExtensions::GetInt(const JSONNode& node, std::string_view key) {
    auto number = NumberOf(node[key]);
    return number ? TruncateTo<std::int32_t>(*number) : 0;
}

std::int64_t JSONNodeExtensions::GetLong(const JSONNode& node, std::string_view key) {
    auto number = NumberOf(node[key]);
    return number ? TruncateTo<std::int64_t>(*number) : 0;
}

float JSONNodeExtensions::GetFloat(const JSONNode& node, std::string_view key) {
    auto number = NumberOf(node[key]);
    return number ? static_cast<float>(*number) : 0.0f;
}

bool JSONNodeExtensions::GetBool(const JSONNode& node, std::string_view key) {
    JSONNode value = node[key];
    // Null has to be settled before the text rules, because its text is "null", which is non-empty
    // and would come out as true.
    switch (value.Tag()) {
        case JSONNodeType::Boolean: return value.AsBool();
        case JSONNodeType::Missing:
        case JSONNodeType::Null: return false;
        default: break;
    }
    std::string text = value.Value();  // arrays and objects have no text: false
    std::string lower = text;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    // Only emptiness counts at this point, so the text "0" gives true.
    return !text.empty();
}

std::optional<engine::JSONNode> JSONNodeExtensions::GetJSONArray(const JSONNode& node, std::string_view key) {
    JSONNode value = node[key];
    // A missing key and a wrong kind are kept apart: the first yields an empty array that can be
    // iterated at once, the second yields nothing. JSON null is a value of another kind, so it
    // yields nothing too. OptArray makes no such difference.
    if (value.IsMissing()) return JSONNode::NewArray();
    if (value.IsArray()) return value;
    return std::nullopt;
}

std::optional<engine::JSONNode> JSONNodeExtensions::GetJSONObject(const JSONNode& node, std::string_view key) {
    JSONNode value = node[key];
    if (value.IsMissing()) return JSONNode::NewObject();
    if (value.IsObject()) return value;
    return std::nullopt;
}

std::optional<engine::JSONNode> JSONNodeExtensions::GetJSONObject(const JSONNode& node, std::size_t index) {
    JSONNode value = node[index];
    if (value.IsMissing()) return JSONNode::NewObject();
    if (value.IsObject()) return value;
    return std::nullopt;
}

engine::JSONNode JSONNodeExtensions::GetLastNode(const JSONNode& array) {
    // A node that is no array counts as empty, and the zero test below keeps the unsigned count -
    // 1 from wrapping round to a huge index.
    std::size_t count = array.IsArray() ? array.Count() : 0;
    return count == 0 ? JSONNode() : array[count - 1];
}

std::optional<std::vector<std::string>> JSONNodeExtensions::ToStringArray(const std::optional<JSONNode>& array) {
    if (!array || array->IsMissing() || array->IsNull()) return std::nullopt;
    std::vector<std::string> result;
    for (const auto& element : array->Children()) {
        // Unsuitable elements are skipped without failing the read: ["a", "", 3, "b"] gives "a"
        // and "b". An array with no usable element gives an empty vector, which is distinct from
        // nothing.
        if (element.IsString() && !element.Value().empty()) result.push_back(element.Value());
    }
    return result;
}

std::string JSONNodeExtensions::GetQualityStr(int height) {
    // The first bound above the height wins, so the tests must stay in ascending order. The bounds
    // lie between the nominal heights to absorb odd sizes: 1088 gives "1080p" and 540 gives
    // "576p". Zero and negative heights fall into the lowest label.
    if (height < 400) return "360p";
    if (height < 500) return "480p";
    if (height < 650) return "576p";
    if (height < 800) return "720p";
    if (height < 1000) return "900p";
    if (height < 1200) return "1080p";
    if (height < 1800) return "1440p";
    return "2160p";
}

}  // namespace corvalin
