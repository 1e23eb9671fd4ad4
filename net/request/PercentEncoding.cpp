/*
 * Percent-encodes text byte by byte for use in an address. One loop, Append, does the work, and
 * each public method passes it a test for the characters that may stay as they are. "%" passes
 * none of the tests, so text that is already encoded is encoded again: "%20" becomes "%2520".
 */
#include "net/request/PercentEncoding.h"

namespace corvalin::Networking {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsSubDelim(unsigned char c) {
    switch (c) {
        case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
        case ';': case '=':
            return true;
        default:
            return false;
    }
}

bool KeptInSegment(unsigned char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@'; }

bool KeptInQuery(unsigned char c) {
    // These would be read as pair separators, or "+" as a space, if left bare inside a key or
    // value.
    if (c == '&' || c == '=' || c == '+') return false;
    return KeptInSegment(c) || c == '/' || c == '?';
}

template <typename Kept>
void Append(std::string& out, std::string_view text, Kept kept) {
    static const char* digits = "0123456789ABCDEF";
    // The unsigned type keeps the digit index within 0 to 15; a negative char would index before
    // the table. Byte 0xC3 gives "%C3".
    for (unsigned char c : text) {
        if (kept(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0xF]);
        }
    }
}

}  // namespace

std::string PercentEncoding::Segment(std::string_view text) {
    // Dots are unreserved, so the loop would keep them, and a bare "." or ".." is a path step
    // rather than a name.
    if (text == ".") return "%2E";
    if (text == "..") return "%2E%2E";
    std::string out;
    out.reserve(text.size());
    Append(out, text, KeptInSegment);
    return out;
}

std::string PercentEncoding::QueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendQueryComponent(out, text);
    return out;
}

void PercentEncoding::AppendQueryComponent(std::string& out, std::string_view text) { Append(out, text, KeptInQuery); }

std::string PercentEncoding::Unreserved(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Append(out, text, IsUnreserved);
    return out;
}

}  // namespace corvalin::Networking
