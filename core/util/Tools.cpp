/*
 * Turns untyped tables into JSON and back, maps meta tags to video projections and back, splits
 * query strings, hashes addresses into article ids and matches e-mail addresses. On the way out,
 * ToJsonObject passes each table value to ConvertValue, which calls ToJsonObject again for nested
 * tables. On the way in, FromJson recurses the same way and picks a list's element type by trying
 * to parse its first element. The functions work on their arguments and locals, and the statics
 * they share are constants.
 */
#include "core/util/Tools.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "core/util/RegexPattern.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

// Moves both ends inwards past white space, so " a b " gives begin 1, end 4 and "a b". Text of
// nothing but white space leaves begin equal to end and yields an empty string. The casts matter
// because isspace is undefined for negative char values, which bytes above 127 can be.
std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Text without a comma is returned untouched, with its outer spaces; only the pieces of a comma
// list are trimmed. "a, b," has commas at 1 and 4 and gives ["a", "b", ""]: empty pieces are kept.
nlohmann::json TextValue(const std::string& text) {
    if (text.find(',') == std::string::npos) return text;
    nlohmann::json pieces = nlohmann::json::array();
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        pieces.push_back(Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        // After a trailing comma, start equals the text's size, which find and substr both accept;
        // the next round adds the last, empty piece and ends.
        start = comma + 1;
    }
    return pieces;
}

// The JSON value of one table value, or nothing to leave the key out.
std::optional<nlohmann::json> ConvertValue(const TableValue& value) {
    struct Visitor {
        std::optional<nlohmann::json> operator()(std::monostate) const { return std::nullopt; }
        std::optional<nlohmann::json> operator()(const std::string& v) const { return TextValue(v); }
        std::optional<nlohmann::json> operator()(const VerbatimText& v) const { return nlohmann::json(v.text); }
        std::optional<nlohmann::json> operator()(std::int32_t v) const { return nlohmann::json(v); }
        std::optional<nlohmann::json> operator()(std::int64_t v) const { return nlohmann::json(v); }
        // The float is widened with its rounding intact, so 0.1f is written as
        // 0.10000000149011612.
        std::optional<nlohmann::json> operator()(float v) const { return nlohmann::json(static_cast<double>(v)); }
        std::optional<nlohmann::json> operator()(double v) const { return nlohmann::json(v); }
        std::optional<nlohmann::json> operator()(bool v) const { return nlohmann::json(v); }
        // List elements do not pass through TextValue, so an element "a,b" stays one string here.
        std::optional<nlohmann::json> operator()(const std::vector<std::string>& v) const { return nlohmann::json(v); }
        std::optional<nlohmann::json> operator()(const std::vector<std::int32_t>& v) const { return nlohmann::json(v); }
        // Only written by FromJson; not a kind of the request bodies, left out as the "other kinds" are.
        std::optional<nlohmann::json> operator()(const std::vector<std::int64_t>&) const { return std::nullopt; }
        std::optional<nlohmann::json> operator()(const std::vector<double>&) const { return std::nullopt; }
        std::optional<nlohmann::json> operator()(const std::shared_ptr<Table>& v) const {
            if (!v) return std::nullopt;
            // The nested call gets no callback, so a key that fails inside a nested table is left
            // out there and the rest of that table is still written.
            return Tools::ToJsonObject(v.get(), nullptr);
        }
        std::optional<nlohmann::json> operator()(const TableList& v) const {
            nlohmann::json list = nlohmann::json::array();
            // ToJsonObject returns nothing only for a null pointer, so the result for an element's
            // address can be dereferenced. An empty list is written as [].
            for (const auto& element : v) list.push_back(*Tools::ToJsonObject(&element, nullptr));
            return list;
        }
    };
    return std::visit(Visitor{}, value);
}

// True only if the whole text is one number that fits T. from_chars takes no leading space or plus
// sign: "12.5" stops at the point and fails for an integer type, while "3000000000" is out of
// range for int32 but reads as int64.
template <typename T>
bool ReadsAs(const std::string& text) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// strtod leaves end at begin when it reads nothing and otherwise at the first unread character, so
// "1.5x" fails on the x. Unlike ReadsAs it also takes leading spaces and forms such as "1e3".
bool ReadsAsDecimal(const std::string& text) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    return end != begin && *end == '\0' && text.front() != '"';
}

}  // namespace

// Tags are searched for substrings, not compared whole, and both outputs are reset first, so a
// list without a projection tag gives false and ST360. For ["180", "vertical3d", "360"] the result
// is ST180 with vertical stereo: the return at the second tag means "360" is not read.
StereoVideoType Tools::GetVideoType(const std::vector<std::string>& tags, bool& isPanoramic,
                                    SphericalType& sphericalType) {
    isPanoramic = false;
    sphericalType = SphericalType::ST360;
    for (const std::string& tag : tags) {
        if (tag.find("360") != std::string::npos) {
            isPanoramic = true;
            sphericalType = SphericalType::ST360;
        } else if (tag.find("270") != std::string::npos) {
            isPanoramic = true;
            sphericalType = SphericalType::ST270;
        } else if (tag.find("180") != std::string::npos) {
            isPanoramic = true;
            sphericalType = SphericalType::ST180;
        }
        // Tested after the projection of the same tag, so one tag that holds both "180" and
        // "vertical3d" sets both.
        if (tag.find("vertical3d") != std::string::npos) return StereoVideoType::VerticalStereo;
        if (tag.find("horizontal3d") != std::string::npos) return StereoVideoType::HorizontalStereo;
    }
    return StereoVideoType::Mono;
}

StereoVideoType Tools::GetVideoType(const engine::JSONNode& tags, bool& isPanoramic, SphericalType& sphericalType) {
    std::vector<std::string> texts;
    // The quotation marks that come with ToString do no harm, because the overload called below
    // looks for substrings.
    for (const auto& tag : tags.Children()) texts.push_back(tag.ToString());
    return GetVideoType(texts, isPanoramic, sphericalType);
}

// Must stay the inverse of GetVideoType. The projection has to come before the stereo tag, since
// the reader stops at the first stereo tag: ["vertical3d", "180"] would be read back as not
// panoramic.
std::vector<std::string> Tools::GetMetaTags(bool isPanoramic, StereoVideoType stereo, SphericalType spherical) {
    std::vector<std::string> tags;
    if (isPanoramic) {
        tags.push_back(spherical == SphericalType::ST270 ? "270" : spherical == SphericalType::ST180 ? "180" : "360");
    }
    if (stereo == StereoVideoType::HorizontalStereo) tags.push_back("horizontal3d");
    if (stereo == StereoVideoType::VerticalStereo) tags.push_back("vertical3d");
    return tags;
}

std::optional<nlohmann::json> Tools::ToJsonObject(const Table* table, const ErrorCallback& onError) {
    // A null table gives no value at all, which callers can tell from an empty table, written as
    // {}.
    if (!table) return std::nullopt;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : table->values) {
        // The try block sits inside the loop so that one failing value costs only its own key.
        try {
            if (auto converted = ConvertValue(value)) object[key] = std::move(*converted);
        } catch (...) {
            if (onError) {
                auto error = std::current_exception();
                onError(engine::Message(error));
                onError(engine::FullText(error));
            }
        }
    }
    return object;
}

std::string Tools::SerializeToJson(const Table& table, const ErrorCallback& onError) {
    // The dereference holds because the table's address is never null. The replace handler turns
    // invalid UTF-8 into the replacement character; with the default handler dump would throw on
    // it.
    return ToJsonObject(&table, onError)->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Anything but a JSON object gives an empty table. The recursive call passes no exclude list, so
// an excluded name is still read inside nested objects.
Table Tools::FromJson(const engine::JSONNode& object, const std::vector<std::string>* exclude) {
    Table table;
    if (!object.IsObject()) return table;
    for (const std::string& key : object.Keys()) {
        if (exclude && std::find(exclude->begin(), exclude->end(), key) != exclude->end()) continue;
        engine::JSONNode value = object[key];
        switch (value.Tag()) {
            case engine::JSONNodeType::String: table[key] = value.Value(); break;
            // Single numbers become doubles even when whole, so 5 is held as 5.0; only arrays get
            // integer types.
            case engine::JSONNodeType::Number: table[key] = value.AsDouble(); break;
            case engine::JSONNodeType::Object: table[key] = std::make_shared<Table>(FromJson(value)); break;
            case engine::JSONNodeType::Array: {
                std::vector<engine::JSONNode> elements = value.Children();
                // The quotation marks in a string element's text keep it from parsing as a number,
                // so ["5"] remains a list of texts.
                std::string first = elements.empty() ? std::string() : elements.front().ToString();
                // Tried from the narrowest type to the widest, and the first element decides for
                // the rest: [3000000000] becomes an int64 list, [1.5] a double list, and in [1,
                // 2.5] the second element is read with AsInt.
                if (!elements.empty() && ReadsAs<std::int32_t>(first)) {
                    std::vector<std::int32_t> numbers;
                    for (const auto& e : elements) numbers.push_back(e.AsInt());
                    table[key] = numbers;
                } else if (!elements.empty() && ReadsAs<std::int64_t>(first)) {
                    std::vector<std::int64_t> numbers;
                    for (const auto& e : elements) numbers.push_back(e.AsLong());
                    table[key] = numbers;
                } else if (!elements.empty() && ReadsAsDecimal(first)) {
                    std::vector<double> numbers;
                    for (const auto& e : elements) numbers.push_back(e.AsDouble());
                    table[key] = numbers;
                } else {
                    // Also the branch for an empty array, which becomes an empty list of texts.
                    std::vector<std::string> texts;
                    for (const auto& e : elements) texts.push_back(e.ToString());
                    table[key] = texts;
                }
                break;
            }
            default: break;  // booleans and nulls are left out
        }
    }
    return table;
}

std::map<std::string, std::string> Tools::GetQueryParameters(const std::string& address) {
    // Without a '#', rfind returns npos and substr keeps the whole address.
    std::string rest = address.substr(0, address.rfind('#'));
    // Text without a '?' is taken as a bare query, so "a=1&b=2" is split as well.
    std::size_t question = rest.find('?');
    if (question != std::string::npos) rest = rest.substr(question + 1);
    std::map<std::string, std::string> parameters;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t amp = rest.find('&', start);
        std::string piece = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        std::size_t eq = piece.find('=');
        // Pieces without '=' are skipped, including the empty one after a trailing '&'. "a=" is
        // kept with an empty value.
        if (!piece.empty() && eq != std::string::npos) {
            std::string name = piece.substr(0, eq);
            std::size_t second = piece.find('=', eq + 1);
            // The value ends at a second '=': in "a=b=c", eq is 1 and second is 3, so one
            // character, "b", is taken. Percent escapes are not decoded.
            std::string value = piece.substr(eq + 1, second == std::string::npos ? std::string::npos : second - eq - 1);
            parameters.emplace(name, value);  // a repeated name keeps its first value
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return parameters;
}

std::string Tools::GenerateArticleIdByUrl(const std::string& address) {
    std::size_t start = address.rfind("www.", 0) == 0 ? 4 : 0;
    std::size_t hash = address.find('#', start);
    std::size_t end = hash == std::string::npos ? address.size() : hash + 1;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(address.data() + start, end - start, digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        throw engine::InvalidOperationException("MD5 digest is not available");
    }
    static const char HEX[] = "0123456789abcdef";
    std::string id = "article:";
    id.reserve(8 + 32);
    for (unsigned int i = 0; i < 16; ++i) {
        unsigned char b = digest[i];
        id.push_back(HEX[b & 0x0F]);
        // The high half is masked but not shifted, so it is a multiple of 16 and its letter comes
        // from the last decimal digit. Byte 0x2F gives 'f' for the low half, then 32 % 10 = 2 and
        // 'c', hence "fc". 0x10 and 0x60 both give 'g'. Any change to this mapping or to the order
        // of the two characters changes the ids.
        unsigned int high = b & 0xF0;
        id.push_back(high == 0 ? '0' : static_cast<char>(97 + high % 10));
    }
    return id;
}

bool Tools::ValidateEmail(const std::string& text) {
    // Built once, on the first call, and then reused. The anchors make the whole text count. The
    // lookarounds refuse a dot at the start or end of an unquoted local part and two dots in a
    // row.
    static const RegexPattern EMAIL(
        R"(^(?!\.)("([^"\r\\]|\\["\r\\])*"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\.)\.)*)(?<!\.)@[a-z0-9][\w\.-]*[a-z0-9]\.[a-z][a-z\.]*[a-z]$)",
        RegexPattern::CaseInsensitive);
    return EMAIL.IsMatch(text);
}

}  // namespace corvalin
