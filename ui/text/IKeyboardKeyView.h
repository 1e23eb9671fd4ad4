// What the keyboard model needs of a key's scene view. Main thread only.
#pragma once

#include <string>

namespace corvalin {

class KeyboardKey;

class IKeyboardKeyView {
public:
    virtual ~IKeyboardKeyView() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // The model the view's clicks go to; owned by the keyboard, which outlives the view's clicks.
    virtual void SetModel(KeyboardKey* model) = 0;
};

}  // namespace corvalin
