/*
 * Links one scene key to the keyboard's colours and its key model, skipping any part that is
 * unset.
 */
#include "ui/text/KeyboardKeyComponent.h"

#include "ui/text/KeyboardComponent.h"

namespace corvalin {

void KeyboardKeyComponent::FocusIn() {
    if (_image && _keyboardComponent) _image->SetColor(_keyboardComponent->ActiveKeysColor);
}

void KeyboardKeyComponent::FocusOut() {
    if (_image && _keyboardComponent) _image->SetColor(_keyboardComponent->InactiveKeysColor);
}

void KeyboardKeyComponent::Click() {
    // Without a model, before a keyboard takes this key, the click is dropped.
    if (_model != nullptr) _model->Click();
}

void KeyboardKeyComponent::SetText(const std::string& text) {
    if (_letter) _letter->SetText(text);
}

}  // namespace corvalin
