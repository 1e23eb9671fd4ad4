/*
 * Turns clicked key captions into edits of the text field or changes of layout. HandleClick sorts
 * out the special captions first and types whatever remains; a layout change rewrites the keys
 * through the layout's SetKeys.
 */
#include "ui/text/Keyboard.h"

#include "engine/text/Utf8.h"

namespace corvalin {

Keyboard::Keyboard(std::shared_ptr<TextField> textField, const std::vector<IKeyboardKeyView*>& keysViews)
    : _textField(std::move(textField)) {
    _keys.reserve(keysViews.size());
    for (IKeyboardKeyView* view : keysViews) {
        // Each key keeps a stable address on the heap, since its view holds a raw pointer to it.
        _keys.push_back(std::make_unique<KeyboardKey>(view, this));
        view->SetModel(_keys.back().get());
    }
}

void Keyboard::SetCurrentLayout(const Layout* layout) {
    _currentLayout = layout;
    // A null layout is remembered but leaves the keys as they were.
    if (layout != nullptr) layout->SetKeys(_keys);
}

void Keyboard::HandleClick(const std::string& text) {
    if (text == Layout::Letter::QEH || text == Layout::Letter::ABC) {
        ChangeSpecialLetters();
    } else if (text == Layout::Letter::UP || text == Layout::Letter::LOW) {
        LowerUpperKeys();
    } else if (text == Layout::Letter::SPACE) {
        TypeKey(U' ');
    } else if (text == Layout::Letter::BACK) {
        BackspaceKey();
    } else if (!text.empty()) {
        // Only the first character is typed: "ab" gives "a". The check for empty text keeps
        // front() valid.
        TypeKey(engine::text::DecodeUtf8(text).front());
    }
}

void Keyboard::TypeKey(char32_t character) { _textField->AddCharacter(character); }

void Keyboard::BackspaceKey() { _textField->RemoveCharacter(); }

void Keyboard::ChangeSpecialLetters() {
    // Leaving the special layout leads to lower case, even if upper case was showing before it.
    if (_currentLayout == &_specialLayout) SetCurrentLayout(&_lowerLayout);
    else SetCurrentLayout(&_specialLayout);
}

void Keyboard::LowerUpperKeys() {
    // From any layout but upper case, the special one included, this goes to upper case.
    if (_currentLayout == &_upperLayout) SetCurrentLayout(&_lowerLayout);
    else SetCurrentLayout(&_upperLayout);
}

}  // namespace corvalin
