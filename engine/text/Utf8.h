// UTF-8 text as Unicode scalar values. Every text of the engine and the system is UTF-8 in
// std::string; labels, keyboards and formatting count and index by scalar (code point), never by
// byte. Malformed input never throws: each bad byte, overlong form, surrogate or out-of-range value
// reads as one U+FFFD. Any thread: pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

// Scalars of a UTF-8 text, in order.
std::u32string DecodeUtf8(std::string_view utf8);

// UTF-8 of scalars; a surrogate or a value above U+10FFFF is written as U+FFFD.
std::string EncodeUtf8(std::u32string_view scalars);
void AppendUtf8(std::string& out, char32_t scalar);

// Number of scalars, counted as DecodeUtf8 would.
std::size_t Utf8Length(std::string_view utf8);

// The first `count` scalars (all of them when there are fewer), as UTF-8.
std::string Utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace engine::text
