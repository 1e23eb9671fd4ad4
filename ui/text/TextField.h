// The text model behind a text field: inserts and deletes at the caret. Every edit builds the new
// text in one reused buffer, writes it to the view once (one text-changed event) and then moves the
// caret. The view must outlive the model. Main thread only.
#pragma once

#include <string>

#include "ui/text/ITextFieldView.h"

namespace corvalin {

class TextField {
public:
    explicit TextField(ITextFieldView* view);

    std::string Text() const { return _view->Text(); }
    void SetText(const std::string& text) { _view->SetText(text); }
    int CaretPosition() const { return _view->CaretPosition(); }
    void SetCaretPosition(int position) { _view->SetCaretPosition(position); }

    void AddCharacter(char32_t character);
    // `added` is UTF-8; the caret moves past all of it.
    void AddString(const std::string& added);
    // Deletes the character before the caret; nothing with the caret at 0.
    void RemoveCharacter();
    void Clear();

private:
    void Insert(const std::u32string& added);

    ITextFieldView* _view;
    std::u32string _internalStringBuilder;
};

}  // namespace corvalin
