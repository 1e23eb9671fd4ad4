// What the text model needs of the field's scene view. Text is UTF-8; the caret counts characters
// (Unicode scalars) from the start. Main thread only.
#pragma once

#include <string>

namespace corvalin {

class ITextFieldView {
public:
    virtual ~ITextFieldView() = default;
    virtual std::string Text() const = 0;
    // Raises the view's text-changed event.
    virtual void SetText(const std::string& text) = 0;
    virtual int CaretPosition() const = 0;
    // The view clamps the caret to 0 … text length.
    virtual void SetCaretPosition(int position) = 0;
};

}  // namespace corvalin
