// Composite formatting as the managed runtime does it, for localised and status texts such as
// "{0}: {1}%": each "{n}" is replaced by argument n, "{n,w}" pads it to w characters (right-aligned
// for w > 0, left-aligned for w < 0), "{{" and "}}" are literal braces. Numbers are written in the
// invariant culture: integers in decimal, floating-point numbers in their shortest round-trip form
// ("0.1", "1E-05", "1E+15"), true/false as "True"/"False". Arguments are text by the time they are
// placed, so a format specifier after ':' ("{0:N0}") is accepted and has no effect. A malformed
// format or an index beyond the arguments fails with engine::FormatException. Any thread: pure
// functions.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

std::string ToInvariantString(std::string_view value);
std::string ToInvariantString(const char* value);
std::string ToInvariantString(char32_t value);
std::string ToInvariantString(bool value);
std::string ToInvariantString(std::int64_t value);
std::string ToInvariantString(std::uint64_t value);
std::string ToInvariantString(float value);
std::string ToInvariantString(double value);

template <std::signed_integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>)
std::string ToInvariantString(T value) {
    return ToInvariantString(static_cast<std::int64_t>(value));
}
template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char32_t>)
std::string ToInvariantString(T value) {
    return ToInvariantString(static_cast<std::uint64_t>(value));
}
inline std::string ToInvariantString(char value) { return std::string(1, value); }
inline std::string ToInvariantString(const std::string& value) {
    return ToInvariantString(std::string_view(value));
}

// Formats with arguments already written as text.
std::string FormatWith(std::string_view format, std::initializer_list<std::string> args);
std::string FormatWith(std::string_view format, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatWith(format, {ToInvariantString(args)...});
}

}  // namespace engine::text
