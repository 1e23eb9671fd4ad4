// One set of key texts for the 35 keys of the in-VR keyboard. The three layouts are stateless
// tables; the keyboard keeps one of each. Main thread only (SetKeys writes key views).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace corvalin {

class KeyboardKey;

class Layout {
public:
    static constexpr std::size_t KEY_COUNT = 35;
    using Keys = std::array<std::string, KEY_COUNT>;

    // Texts of the keys that do something other than typing their first character.
    struct Letter {
        static constexpr const char* SPACE = "space";
        static constexpr const char* BACK = "Back";
        static constexpr const char* ABC = "ABC";
        static constexpr const char* QEH = "#123";
        static constexpr const char* UP = "UP";
        static constexpr const char* LOW = "low";
    };

    virtual ~Layout() = default;
    // One text per key, in key order.
    virtual const Keys& Letters() const = 0;
    // Key i shows Letters()[i]; keys past the 35th keep whatever text they show.
    void SetKeys(const std::vector<std::unique_ptr<KeyboardKey>>& keys) const;
};

class LowerLettersLayout : public Layout {
public:
    static const Keys AllLettersLowercase;
    const Keys& Letters() const override { return AllLettersLowercase; }
};

class UpperLettersLayout : public Layout {
public:
    static const Keys AllLettersUppercase;
    const Keys& Letters() const override { return AllLettersUppercase; }
};

class SpecialLettersLayout : public Layout {
public:
    static const Keys AllSpecials;
    const Keys& Letters() const override { return AllSpecials; }
};

}  // namespace corvalin
