// The letter shift that scrambles the event data handed to the advert plug-in: every letter moves
// `key` places on inside the Latin alphabet of its case, wrapping round; every other unit stays.
// Letters outside A to Z and a to z are moved into that range as well (the plug-in undoes the
// shift only for the Latin letters it sends). Works on UTF-16 units, as the plug-in counts them.
// Any thread: pure functions.
#pragma once

#include <string>
#include <string_view>

namespace corvalin {

class EventCreatorHelper {
public:
    // A unit that is not a letter (Unicode's letter categories) comes back unchanged; a letter
    // becomes (key + ch - base) mod 26 + base, base 'A' for an upper-case letter, else 'a'.
    static char16_t HandleChar(char16_t ch, int key);
    static std::u16string Create(std::u16string_view input, int key);
    // The same over UTF-8 text (ill-formed bytes read as U+FFFD, as a UTF-8 decoder reads them).
    static std::string Create(std::string_view utf8, int key);
};

}  // namespace corvalin
