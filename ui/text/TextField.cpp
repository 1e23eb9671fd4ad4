/*
 * Edits the view's text at the caret, reading text and caret afresh from the view each time, so
 * the model keeps no copy that could go stale. Text is decoded to UTF-32 for the edit, which makes
 * one caret step one character whatever its UTF-8 length, and encoded again on the way out.
 */
#include "ui/text/TextField.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace corvalin {

namespace {
constexpr std::size_t INITIAL_CAPACITY = 256;
}

TextField::TextField(ITextFieldView* view) : _view(view) { _internalStringBuilder.reserve(INITIAL_CAPACITY); }

void TextField::AddCharacter(char32_t character) { Insert(std::u32string(1, character)); }

void TextField::AddString(const std::string& added) { Insert(engine::text::DecodeUtf8(added)); }

// The caret is clamped before it splits the text: a stale caret from the view never cuts outside it.
void TextField::Insert(const std::u32string& added) {
    const std::u32string text = engine::text::DecodeUtf8(_view->Text());
    const int length = static_cast<int>(text.size());
    int caret = _view->CaretPosition();
    if (length == 0 || caret <= 0) caret = 0;
    if (caret > length) caret = length;
    _internalStringBuilder.clear();
    // "abcd" with the caret at 2 and "XY" added becomes "ab" + "XY" + "cd", and the caret moves to
    // 4.
    _internalStringBuilder.append(text, 0, static_cast<std::size_t>(caret));
    _internalStringBuilder.append(added);
    _internalStringBuilder.append(text, static_cast<std::size_t>(caret));
    const int newLength = static_cast<int>(_internalStringBuilder.size());
    _view->SetText(engine::text::EncodeUtf8(_internalStringBuilder));
    // The caret must follow the text, because the view may limit it to the current length: after
    // adding "c" to "ab", 3 is valid only once "abc" is set.
    _view->SetCaretPosition(std::min(caret + static_cast<int>(added.size()), newLength));
}

void TextField::RemoveCharacter() {
    const std::u32string text = engine::text::DecodeUtf8(_view->Text());
    const int length = static_cast<int>(text.size());
    int caret = _view->CaretPosition();
    if (length == 0 || caret <= 0) {
        // The text is not written here, so no text-changed event fires.
        _view->SetCaretPosition(0);
        return;
    }
    if (caret > length) caret = length;
    _internalStringBuilder.clear();
    // The caret is at least 1 here, so caret - 1 cannot go negative: "abcd" at 2 becomes "acd"
    // with the caret at 1.
    _internalStringBuilder.append(text, 0, static_cast<std::size_t>(caret - 1));
    _internalStringBuilder.append(text, static_cast<std::size_t>(caret));
    _view->SetText(engine::text::EncodeUtf8(_internalStringBuilder));
    _view->SetCaretPosition(std::max(0, caret - 1));
}

void TextField::Clear() {
    _view->SetText("");
    _view->SetCaretPosition(0);
}

}  // namespace corvalin
