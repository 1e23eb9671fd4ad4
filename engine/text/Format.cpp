/*
 * Turns values into culture-independent text and places them in a format string. FormatWith copies
 * plain characters byte by byte and hands a single opening brace to AppendItem, which moves the
 * shared position past the closing brace. Floating-point values go through ShortestRoundTrip, with
 * a different threshold for float and double.
 */
#include "engine/text/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "engine/text/Utf8.h"

namespace engine::text {

namespace {

const char* const BAD_FORMAT = "Input string was not in a correct format.";
const char* const BAD_INDEX =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";

// Shortest round-trip digits of a finite, non-zero value, written as the runtime's "R"/"G" default:
// plain notation for decimal exponents above -5 and below `scientificFrom`, else d.dddE+XX.
template <typename T>
std::string ShortestRoundTrip(T value, int scientificFrom) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same T, so a
    // float 0.1 gives "1e-01" and not the longer digits of its value as a double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, result.ptr);  // e.g. "-1.2345e+03"
    const auto e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    // Drops the sign and the point: "-1.2345" leaves "12345", whose first digit has the weight
    // 10^exponent.
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] >= '0' && sci[i] <= '9') digits.push_back(sci[i]);
    }
    std::string out = value < 0 ? "-" : "";
    // 0.0001 has exponent -4 and stays plain, while 0.00001 becomes "1E-05". The exponent gets at
    // least two digits, hence the extra zero below 10.
    if (exponent >= scientificFrom || exponent <= -5) {
        out.push_back(digits[0]);
        if (digits.size() > 1) out.append(".").append(digits, 1, std::string::npos);
        out.append(exponent < 0 ? "E-" : "E+");
        if (std::abs(exponent) < 10) out.push_back('0');
        out.append(std::to_string(std::abs(exponent)));
        return out;
    }
    if (exponent < 0) {
        // 0.00123 has digits "123" and exponent -3, so two zeros go between the point and the
        // digits.
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
        return out;
    }
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    // Whole numbers lose their trailing zeros in the digits: 1200 is "12" with exponent 3, so four
    // integer digits are due and two zeros are added.
    if (digits.size() <= intDigits) {
        out.append(digits).append(intDigits - digits.size(), '0');
        return out;
    }
    // 12.345 has exponent 1, so the point goes after the second digit.
    out.append(digits, 0, intDigits).append(".").append(digits, intDigits, std::string::npos);
    return out;
}

// Only ever adds spaces: a value as long as the width or longer is returned uncut, and alignment 0
// changes nothing. With alignment 3, "7" becomes "  7"; with -3, "7  ".
std::string Pad(const std::string& value, int alignment) {
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    const std::size_t length = Utf8Length(value);
    if (length >= width) return value;
    const std::string fill(width - length, ' ');
    return alignment > 0 ? fill + value : value + fill;
}

// Reads a non-negative decimal number at `pos`; fails on no digits.
int ReadNumber(std::string_view format, std::size_t& pos) {
    if (pos >= format.size() || format[pos] < '0' || format[pos] > '9') throw FormatException(BAD_FORMAT);
    long value = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        value = value * 10 + (format[pos++] - '0');
        // Checked after each digit, so the value cannot overflow however long the run of digits
        // is.
        if (value > 1000000) throw FormatException(BAD_FORMAT);
    }
    return static_cast<int>(value);
}

void SkipSpaces(std::string_view format, std::size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') ++pos;
}

// Parses "{index[,alignment]}" starting after the '{' and appends the argument.
void AppendItem(std::string& out, std::string_view format, std::size_t& pos,
                const std::vector<std::string>& args) {
    const int index = ReadNumber(format, pos);
    SkipSpaces(format, pos);
    int alignment = 0;
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        SkipSpaces(format, pos);
        // The minus sign must be followed directly by a digit, since ReadNumber skips no spaces.
        bool negative = pos < format.size() && format[pos] == '-';
        if (negative) ++pos;
        alignment = ReadNumber(format, pos) * (negative ? -1 : 1);
        SkipSpaces(format, pos);
    }
    if (pos < format.size() && format[pos] == ':') {
        // Arguments arrive as text already: a format specifier has nothing left to shape.
        while (pos < format.size() && format[pos] != '}') ++pos;
    }
    if (pos >= format.size() || format[pos] != '}') throw FormatException(BAD_FORMAT);
    ++pos;
    // Tested only after the closing brace, so a malformed item reports BAD_FORMAT even if its
    // index is out of range too.
    if (index >= static_cast<int>(args.size())) throw FormatException(BAD_INDEX);
    out += Pad(args[static_cast<std::size_t>(index)], alignment);
}

}  // namespace

std::string ToInvariantString(std::string_view value) { return std::string(value); }
std::string ToInvariantString(const char* value) { return value ? std::string(value) : std::string(); }
std::string ToInvariantString(char32_t value) { return EncodeUtf8(std::u32string(1, value)); }
std::string ToInvariantString(bool value) { return value ? "True" : "False"; }
std::string ToInvariantString(std::int64_t value) { return std::to_string(value); }
std::string ToInvariantString(std::uint64_t value) { return std::to_string(value); }
// The thresholds make 1e7 "1E+07" as a float but "10000000" as a double.
std::string ToInvariantString(float value) { return ShortestRoundTrip(value, 7); }
std::string ToInvariantString(double value) { return ShortestRoundTrip(value, 15); }

std::string FormatWith(std::string_view format, std::initializer_list<std::string> args) {
    return FormatWith(format, std::vector<std::string>(args));
}

std::string FormatWith(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t pos = 0; pos < format.size();) {
        const char c = format[pos++];
        if (c == '{') {
            // The doubled brace is tested first, so "{{{0}}}" with the argument "a" reads as a
            // literal brace, an item and another literal brace, giving "{a}".
            if (pos < format.size() && format[pos] == '{') {
                out.push_back('{');
                ++pos;
            } else {
                AppendItem(out, format, pos, args);
            }
        } else if (c == '}') {
            // A closing brace that ends an item is consumed by AppendItem, so one met here must be
            // doubled.
            if (pos >= format.size() || format[pos] != '}') throw FormatException(BAD_FORMAT);
            out.push_back('}');
            ++pos;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine::text
