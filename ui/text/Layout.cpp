/*
 * Holds the three key tables and writes one of them to the keys by index. The tables share
 * positions: Back is at index 27, the switch between letters and specials at 28 and space at 31.
 */
#include "ui/text/Layout.h"

#include <algorithm>

#include "ui/text/KeyboardKey.h"

namespace corvalin {

// Rows hold 10, 10, 8 and 7 texts, 35 in all. A missing entry would still compile and leave the
// last key with an empty text.
const Layout::Keys LowerLettersLayout::AllLettersLowercase = {
    "q", "w", "e", "r", "t", "y", "u", "i", "o", "p",
    "a", "s", "d", "f", "g", "h", "j", "k", "l", Layout::Letter::UP,
    "z", "x", "c", "v", "b", "n", "m", Layout::Letter::BACK,
    Layout::Letter::QEH, ",", ".", Layout::Letter::SPACE, "@", "!", "?",
};

const Layout::Keys UpperLettersLayout::AllLettersUppercase = {
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
    "A", "S", "D", "F", "G", "H", "J", "K", "L", Layout::Letter::LOW,
    "Z", "X", "C", "V", "B", "N", "M", Layout::Letter::BACK,
    Layout::Letter::QEH, ",", ".", Layout::Letter::SPACE, "@", "!", "?",
};

const Layout::Keys SpecialLettersLayout::AllSpecials = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "@", "#", "/", "_", "&", "-", "+", "(", ")", "*",
    "\"", "'", ":", ";", "~", "$", "%", Layout::Letter::BACK,
    Layout::Letter::ABC, ",", ".", Layout::Letter::SPACE, "@", "!", "?",
};

void Layout::SetKeys(const std::vector<std::unique_ptr<KeyboardKey>>& keys) const {
    const Keys& letters = Letters();
    // With fewer than 35 keys the remaining texts go unused.
    const std::size_t count = std::min(letters.size(), keys.size());
    for (std::size_t i = 0; i < count; ++i) keys[i]->SetText(letters[i]);
}

}  // namespace corvalin
