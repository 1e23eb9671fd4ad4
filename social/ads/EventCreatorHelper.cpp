/*
 * Shifts letters one UTF-16 unit at a time; the UTF-8 form converts to UTF-16, shifts and converts
 * back.
 */
#include "social/ads/EventCreatorHelper.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace corvalin {

char16_t EventCreatorHelper::HandleChar(char16_t ch, int key) {
    if (!u_isalpha(ch)) return ch;
    // Needs a key of 0 or more, as % keeps a negative sign. With key 3, 'y' gives (3 + 121 - 97) %
    // 26 = 1, so 'b'; U+00E9 gives 139 % 26 = 9, so 'j'.
    const int base = u_isupper(ch) ? 'A' : 'a';
    return static_cast<char16_t>((key + static_cast<int>(ch) - base) % 26 + base);
}

std::u16string EventCreatorHelper::Create(std::u16string_view input, int key) {
    std::u16string output(input);
    for (char16_t& unit : output) unit = HandleChar(unit, key);
    return output;
}

std::string EventCreatorHelper::Create(std::string_view utf8, int key) {
    const icu::UnicodeString units =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    const std::u16string shifted =
        Create(std::u16string_view(reinterpret_cast<const char16_t*>(units.getBuffer()),
                                   static_cast<std::size_t>(units.length())),
               key);
    std::string output;
    icu::UnicodeString(shifted.data(), static_cast<std::int32_t>(shifted.size())).toUTF8String(output);
    return output;
}

}  // namespace corvalin
