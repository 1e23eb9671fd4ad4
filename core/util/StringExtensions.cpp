/*
 * Cuts, searches and rewrites strings, and turns arithmetic text into an Expression tree. The
 * parser strips spaces and enclosing parentheses, splits at an operator outside parentheses,
 * loosest binding first, and calls itself on both halves until a number is left. The player lookup
 * goes from a script name in a page back to the quote before it, unescapes that stretch, tests it
 * against a pattern and completes the address. Only the pattern object and the script name outlive
 * a call; both are built on first use.
 */
#include "core/util/StringExtensions.h"

#include <charconv>
#include <cstring>

#include "core/util/RegexPattern.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

[[noreturn]] void BadFormat() { throw engine::FormatException("Value format is incorrect!"); }

// Index of the matching ')' of the '(' at `open`, or npos.
std::size_t MatchingClose(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        // Nested pairs pass by: in "(1+(2))" the ')' at 5 brings the depth to 1 and the one at 6
        // to 0, so 6 is returned.
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

// The last index at or after `start` of any of `ops` outside parentheses, or npos.
std::size_t LastOutside(const std::string& text, const char* ops, std::size_t start) {
    int depth = 0;
    std::size_t found = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && i >= start && std::strchr(ops, c)) found = i;
    }
    return found;
}

bool MatchesPlayerPattern(const std::string& candidate) {
    // Five letters or underscores, a dash, an id, one to five non-word characters, then the script
    // name: "player-ab_cd-x1/base.js" fits, "player/x1/base.js" does not.
    static const RegexPattern PLAYER(R"(player\-([a-zA-Z_]{5})-([\w\d\-]+)[\W]{1,5}base\.js)");
    std::vector<std::string> groups = PLAYER.Match(candidate);
    return groups.size() >= 3 && !groups[1].empty() && !groups[2].empty();
}

}  // namespace

std::optional<std::vector<std::string>> StringExtensions::Split(const std::string& text, const std::string& separator) {
    // An empty separator would be found at the same place again and again, and the loop below
    // would not end.
    if (separator.empty()) throw engine::NotSupportedException("Split needs a separator");
    std::size_t at = text.find(separator);
    if (at == std::string::npos) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (at != std::string::npos) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
        at = text.find(separator, start);
    }
    // With "," as separator, "a,,b," gives "a", "" and "b".
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

std::optional<std::map<std::string, std::optional<std::string>>> StringExtensions::GetQueryParameters(
    const std::string& address) {
    if (address.empty()) return std::nullopt;
    std::string query = address;
    std::size_t q = address.find('?');
    // Without a second '?' the count is computed from npos and is still at least what remains, so
    // substr takes the rest.
    if (q != std::string::npos) query = address.substr(q + 1, address.find('?', q + 1) - q - 1);
    std::map<std::string, std::optional<std::string>> parameters;
    std::size_t start = 0;
    while (true) {
        std::size_t amp = query.find('&', start);
        std::string piece = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        std::size_t eq = piece.find('=');
        std::string name = piece.substr(0, eq);
        std::optional<std::string> value;
        // "a=1&b&c=2=3" gives a the value "1" and leaves b and c absent; "a=" gives an empty
        // value, which is not the same as absent.
        if (eq != std::string::npos && piece.find('=', eq + 1) == std::string::npos) value = piece.substr(eq + 1);
        parameters.emplace(name, value);  // a repeated name keeps its first value
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return parameters;
}

// The result is empty both when a keyword is missing and when nothing stands between the two, so a
// caller cannot tell these apart. The end is searched only behind the begin keyword, so both may
// be the same text.
std::string StringExtensions::GetTextBetweenKeywords(const std::string& text, std::size_t startId,
                                                     const std::string& begin, const std::string& end) {
    std::size_t i = text.find(begin, startId);
    if (i == std::string::npos) return "";
    std::size_t from = i + begin.size();
    std::size_t j = text.find(end, from);
    if (j == std::string::npos) return "";
    return text.substr(from, j - from);
}

std::size_t StringExtensions::FindWithRespectToBraces(const std::string& text, char delimiter, std::size_t startId) {
    int depth = 0;
    // The scan starts at 0 even for a later startId, so parentheses opened before it still count.
    // In "f(a,b),c" the ',' at 3 is inside and 6 is returned; no match gives text.size(), not
    // npos.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == delimiter && depth == 0 && i >= startId) return i;
    }
    return text.size();
}

// Both outputs are set on either path: without a match left takes the whole text and right is
// empty. The text must not be the same object as left, which is overwritten before right is cut
// from the text.
bool StringExtensions::DivideWithRespectToBraces(const std::string& text, char delimiter, std::string& left,
                                                 std::string& right, std::size_t startId) {
    std::size_t at = FindWithRespectToBraces(text, delimiter, startId);
    if (at >= text.size()) {
        left = text;
        right = "";
        return false;
    }
    left = text.substr(0, at);
    right = text.substr(at + 1);
    return true;
}

bool StringExtensions::DivideWithRespectToBracesAny(const std::string& text, const std::string& delimiters,
                                                    std::string& left, std::string& right, char& found,
                                                    std::size_t startId) {
    // Delimiters are tried from last to first, so their order ranks them, not their place in the
    // text: "a+b*c" splits at '+' for "*+" and at '*' for "+*".
    for (std::size_t k = delimiters.size(); k > 0; --k) {
        if (DivideWithRespectToBraces(text, delimiters[k - 1], left, right, startId)) {
            found = delimiters[k - 1];
            return true;
        }
    }
    // The failed tries left the whole text in left; here, unlike in the single-delimiter form, no
    // match means two empty halves.
    left = right = "";
    found = '\0';
    return false;
}

std::shared_ptr<const Expression> StringExtensions::ParseExpression(const std::string& input) {
    std::string text;
    for (char c : input) {
        if (c != ' ') text.push_back(c);
    }
    // A pair is peeled only when the first '(' is closed by the last character: "((1+2))" becomes
    // "1+2", while "(1)+(2)" stays whole.
    while (text.size() >= 2 && text.front() == '(' && MatchingClose(text, 0) == text.size() - 1) {
        text = text.substr(1, text.size() - 2);
    }
    if (text.empty()) BadFormat();
    // A leading minus is a sign, so the operator searches begin behind it; otherwise "-2" would
    // split with an empty left half and be refused. A lone "-" keeps 0 and is refused that way.
    std::size_t start = (text.size() > 1 && text.front() == '-') ? 1 : 0;
    std::string left, right;
    if (DivideWithRespectToBraces(text, '+', left, right, start)) {
        if (left.empty() || right.empty()) BadFormat();
        return Expression::Add(ParseExpression(left), ParseExpression(right));
    }
    if (DivideWithRespectToBraces(text, '-', left, right, start)) {
        if (left.empty() || right.empty()) BadFormat();
        // The minus carried over binds to the first term of the rest only, which keeps chains
        // right: "8-3-2" becomes 8 plus "-3-2", that is 8 + (-3 + -2) = 3.
        return Expression::Add(ParseExpression(left), ParseExpression("-" + right));
    }
    // Taking the last operator groups from the left: "8/4*2" splits at '*' into 8/4 and 2 and
    // gives 4, where splitting at '/' would give 1.
    std::size_t op = LastOutside(text, "*/", start);
    if (op != std::string::npos) {
        left = text.substr(0, op);
        right = text.substr(op + 1);
        if (left.empty() || right.empty() || right.front() == '-' || right.front() == '+') BadFormat();
        auto l = ParseExpression(left);
        auto r = ParseExpression(right);
        return text[op] == '*' ? Expression::Multiply(l, r) : Expression::Divide(l, r);
    }
    if (start == 1) return Expression::Negate(ParseExpression(text.substr(1)));
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the number must reach the end of
    // the text: "12x" reads as 12 but is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) BadFormat();
    return Expression::Constant(value);
}

int StringExtensions::CountAllOccurrences(const std::string& text, const std::string& sub) {
    if (sub.empty()) return 0;
    int count = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(sub); at != std::string::npos; at = text.find(sub, at + 1)) ++count;
    return count;
}

std::optional<std::string> StringExtensions::GetPlayerUrl(const std::string& page) {
    if (page.empty()) return std::nullopt;
    static const std::string KEY = "base.js";
    for (std::size_t at = page.find(KEY); at != std::string::npos; at = page.find(KEY, at + 1)) {
        std::size_t quote = page.rfind('"', at);
        if (quote == std::string::npos) return std::nullopt;
        // From behind the quote to the end of the script name: in x="/p/base.js" the quote is at 2
        // and the name at 6, so 6 + 7 - 2 - 1 = 10 characters are taken.
        std::string candidate = page.substr(quote + 1, at + KEY.size() - quote - 1);
        if (candidate.empty()) continue;
        // Two passes undo two levels of escaping: a slash behind two backslashes keeps one after
        // the first pass and none after the second.
        candidate = Unescape(Unescape(candidate));
        if (MatchesPlayerPattern(candidate)) return AddUrlPrefix(candidate);
    }
    return std::nullopt;
}

std::string StringExtensions::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // The character behind a backslash is kept as it is, so an escaped n becomes the
            // letter n, not a line break; a backslash at the very end is dropped.
            if (i + 1 < text.size()) out.push_back(text[++i]);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string StringExtensions::AddUrlPrefix(const std::string& address) {
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) return address;
    // Must be tested before the single slash, which such an address also starts with.
    if (address.rfind("//", 0) == 0) return "https:" + address;
    if (address.rfind("/", 0) == 0) return YOUTUBE_BASE_ADDRESS + address;
    return "https://" + address;
}

std::string StringExtensions::Quote(const std::string& text) {
    if (text.find("\\E") == std::string::npos) return "\\Q" + text + "\\E";
    std::string out = "\\Q";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\E") == 0) {
            // An end mark inside the text would close the quotation early, so the quotation is
            // closed, the mark written as an escaped backslash and E, and a new one opened: a\Eb
            // becomes \Qa\E\\E\Qb\E.
            out += "\\E\\\\E\\Q";
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out + "\\E";
}

std::string StringExtensions::RemovePrefix(const std::string& address, const std::string& prefix) {
    return address.rfind(prefix, 0) == 0 ? address.substr(prefix.size()) : address;
}

}  // namespace corvalin
