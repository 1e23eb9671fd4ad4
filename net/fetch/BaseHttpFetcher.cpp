/*
 * Turns the raw parts of an HTTP exchange into the forms the fetchers hand out, and checks the
 * verb before one starts. A body is first brought to UTF-8 where its content type names a
 * single-byte set handled here, then its line ends are made uniform. Header fields are merged by
 * name and split at commas. The helpers keep no state, so their order does not matter.
 */
#include "net/fetch/BaseHttpFetcher.h"

#include <algorithm>
#include <cctype>

#include "engine/kernel/Exceptions.h"
#include "engine/net/HttpHeaders.h"

namespace corvalin {
namespace {

std::string Lower(std::string text) {
    // The cast matters: tolower on a negative char, as bytes from 0x80 up can be, is undefined.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The charset parameter of a content type, lower-cased; empty when none is named.
std::string Charset(const std::string& contentType) {
    std::string lower = Lower(contentType);
    std::size_t at = lower.find("charset=");
    if (at == std::string::npos) return "";
    // The 8 is the length of "charset=". For text/html; charset="ISO-8859-1"; x=1 the value is cut
    // at the next semicolon and loses its quotes, giving iso-8859-1.
    std::string value = lower.substr(at + 8);
    value = value.substr(0, value.find(';'));
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '"' || c == ' '; }), value.end());
    return value;
}

// A Latin-1 byte equals its code point, so bytes from 0x80 up become two UTF-8 bytes: 0xE9 gives
// 0xC3 0xA9.
std::string Latin1ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::string BaseHttpFetcher::ReadBody(const std::string& bytes, const std::string& contentType) {
    std::string charset = Charset(contentType);
    // Bytes under another charset name, or under none, pass through unchanged.
    std::string text = (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii")
                           ? Latin1ToUtf8(bytes)
                           : bytes;
    std::string out;
    out.reserve(text.size() + 1);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        // A last line without an end gets a line feed too, so "a\r\nb" becomes "a\nb\n". Text that
        // already ends in a line break gains no extra one, because the loop stops there.
        if (end == std::string::npos) {
            out.append(text, i, std::string::npos);
            out.push_back('\n');
            break;
        }
        out.append(text, i, end - i);
        out.push_back('\n');
        i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

FetchResponseHeaders BaseHttpFetcher::SplitHeaders(const std::vector<std::pair<std::string, std::string>>& fields) {
    FetchResponseHeaders headers;
    for (const auto& [name, value] : fields) {
        // A structured binding cannot be captured on clang 14: the lambda takes a reference of its own.
        const std::string& fieldName = name;
        // Names match in any letter case, and a repeated header adds its parts to the first entry,
        // under that entry's spelling.
        auto existing = std::find_if(headers.begin(), headers.end(),
                                     [&](const auto& h) { return engine::EqualsIgnoreCase(h.first, fieldName); });
        std::vector<std::string>* parts = nullptr;
        if (existing != headers.end()) {
            parts = &existing->second;
        } else {
            // Leaving before the entry is made keeps a header with an empty value out of the
            // result.
            if (value.empty()) continue;
            headers.emplace_back(name, std::vector<std::string>{});
            parts = &headers.back().second;
        }
        if (value.empty()) continue;
        std::size_t start = 0;
        while (true) {
            std::size_t comma = value.find(',', start);
            // "a, b" gives "a" and " b"; two commas in a row give an empty part between them.
            parts->push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return headers;
}

std::string BaseHttpFetcher::CheckedVerb(const std::string& verb) {
    std::string upper = verb;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != "GET" && upper != "POST") throw engine::ArgumentException(ONLY_GET_AND_POST);
    return upper;
}

}  // namespace corvalin
