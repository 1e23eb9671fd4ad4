/*
 * Builds the keyboard model at Awake from the text field's shared model and the keys that are set,
 * and keeps the two tint colours the keys read on focus.
 */
#include "ui/text/KeyboardComponent.h"

#include "ui/text/KeyboardKeyComponent.h"

namespace corvalin {

KeyboardComponent::KeyboardComponent(TextFieldComponent* textField, std::vector<KeyboardKeyComponent*> keys,
                                     engine::Color activeKeysColor, engine::Color inactiveKeysColor)
    : ActiveKeysColor(activeKeysColor), InactiveKeysColor(inactiveKeysColor), _textFieldComponent(textField) {
    for (KeyboardKeyComponent* key : keys) _keys.emplace_back(key);
}

// _presenter is left null, so the copy's own Awake passes its first check.
KeyboardComponent::KeyboardComponent(const KeyboardComponent& other)
    : engine::Component(other), ActiveKeysColor(other.ActiveKeysColor), InactiveKeysColor(other.InactiveKeysColor),
      _textFieldComponent(other._textFieldComponent), _keys(other._keys) {}

void KeyboardComponent::Awake() {
    if (_presenter || !_textFieldComponent) return;
    std::vector<IKeyboardKeyView*> views;
    for (const auto& key : _keys) {
        // Dropping an unset key closes the gap: with _keys[3] empty, _keys[4] becomes key 3 and
        // shows a layout's fourth text.
        if (key) views.push_back(key.get());
    }
    _presenter = std::make_unique<Keyboard>(_textFieldComponent->SharedPresenter(), views);
}

void KeyboardComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_textFieldComponent);
    for (auto& key : _keys) map.Remap(key);
}

}  // namespace corvalin
