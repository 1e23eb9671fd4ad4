/*
 * Holds the shared reading steps of the record classes, in two groups. One group reads JSON nodes
 * directly, and PayloadTable turns a node into a table; the other group takes values back out of
 * such a table, where TableInt32 builds on TableText. Missing or unsuitable values come back as
 * nothing, 0 or the current time, and only the Require functions throw here themselves. No state
 * is kept between calls.
 */
#include "net/records/RecordReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <variant>

#include "core/util/JSONNodeExtensions.h"
#include "core/util/NumericExtension.h"
#include "core/util/Tools.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {
namespace {

// A fixed ASCII set, independent of the C locale; other Unicode spaces are not trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<std::string> RecordReader::PlainText(const JSONNode& node, std::string_view key) {
    JSONNode value = node[key];
    if (value.IsMissing()) return std::nullopt;
    return value.Value();
}

std::optional<std::string> RecordReader::OptText(const JSONNode& node, std::string_view key) {
    JSONNode value = node[key];
    // Stricter than PlainText: a number, JSON null or "" all count as absent here.
    if (!value.IsString() || value.Value().empty()) return std::nullopt;
    return value.Value();
}

RecordReader::Texts RecordReader::TextList(const JSONNode& node, std::string_view key) {
    return JSONNodeExtensions::ToStringArray(JSONNodeExtensions::OptArray(node, key));
}

std::shared_ptr<Table> RecordReader::PayloadTable(const JSONNode& object, const std::vector<std::string>* exclude) {
    return std::make_shared<Table>(Tools::FromJson(object, exclude));
}

std::int64_t RecordReader::ServerTime(const JSONNode& node, std::int64_t delta) {
    // The largest count of seconds that can be multiplied by 1000 without overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    std::int64_t seconds = JSONNodeExtensions::OptLong(node, "created_ts", 0);
    std::int64_t local = 0;
    // The order matters: the range tests run first, so the product cannot overflow, and the
    // builtin then checks the addition. A missing key reads as 0 and takes the same way out. For
    // example, 1700000000 with a delta of -250 gives 1699999999750.
    if (seconds == 0 || seconds > limit || seconds < -limit ||
        __builtin_add_overflow(seconds * 1000, delta, &local)) {
        return DateTimeExtensions::CurrentTimeMillis();
    }
    return local;
}

void RecordReader::ApplyVideoType(RemoteVideoItemDescription& item, const Texts& tags) {
    // The call returns the stereo mode and fills the panoramic flag and the sphere through its
    // last two arguments. Absent tags are passed as an empty list.
    item.stereoMode = Tools::GetVideoType(tags.value_or(std::vector<std::string>{}), item.isPanoramic,
                                          item.sphericalType);
}

std::optional<std::string> RecordReader::TableText(const Table* table, const std::string& key) {
    // A null table is treated like a missing key, so callers may pass Payload.get() unchecked.
    const TableValue* value = table ? table->Find(key) : nullptr;
    if (!value) return std::nullopt;
    if (auto* text = std::get_if<std::string>(value)) return *text;
    if (auto* text = std::get_if<VerbatimText>(value)) return text->text;
    if (auto* number = std::get_if<double>(value)) return JSONNode::NumberText(*number);
    if (auto* number = std::get_if<float>(value)) return JSONNode::NumberText(*number);
    if (auto* number = std::get_if<std::int32_t>(value)) return std::to_string(*number);
    if (auto* number = std::get_if<std::int64_t>(value)) return std::to_string(*number);
    return std::nullopt;
}

std::int32_t RecordReader::TableInt32(const Table* table, const std::string& key) {
    std::optional<std::string> text = TableText(table, key);
    if (!text) return 0;
    std::string trimmed = Trim(*text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // std::from_chars accepts a minus sign but no leading plus, so "+42" needs its sign skipped to
    // give 42.
    if (first != last && *first == '+') ++first;
    std::int32_t number = 0;
    auto [stop, error] = std::from_chars(first, last, number);
    // The whole text must be used up: "12.5" stops at the point and gives 0, and "3000000000"
    // gives 0 because it is out of range.
    if (error != std::errc() || stop != last || trimmed.empty()) return 0;
    return number;
}

RecordReader::Texts RecordReader::TableTexts(const Table* table, const std::string& key) {
    const TableValue* value = table ? table->Find(key) : nullptr;
    if (!value) return std::nullopt;
    if (auto* texts = std::get_if<std::vector<std::string>>(value)) return *texts;
    return std::nullopt;
}

void RecordReader::RequireArray(const JSONNode& json, const char* what) {
    if (!json.IsArray()) throw engine::FormatException(std::string(what) + " is not a JSON array.");
}

void RecordReader::RequireObject(const JSONNode& json, const char* what) {
    if (!json.IsObject()) throw engine::FormatException(std::string(what) + " is not a JSON object.");
}

std::string RecordReader::WithoutQuotes(std::string text) {
    // std::remove only moves the kept characters forward; erase then cuts the leftover tail, so
    // a"b" becomes ab.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

std::string RecordReader::Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string RecordReader::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // For an all-blank text begin has reached end, so the result is empty.
    return std::string(text.substr(begin, end - begin));
}

}  // namespace corvalin
