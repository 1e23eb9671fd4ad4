/*
 * Subscribes to its own click between enable and disable, and forwards the label's text as it
 * stands at the click, not as it was when set.
 */
#include "ui/widgets/TextButton.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

engine::ui::Text* TextButton::LabelText() {
    if (!_labelText) _labelText = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    return _labelText.get();
}

void TextButton::SetListenerAndText(ITextButtonListener* listener, const std::string& textContent) {
    _listener = listener;
    if (engine::ui::Text* label = LabelText()) label->SetText(textContent);
}

void TextButton::TextButtonClicked() {
    engine::ui::Text* label = LabelText();
    if (_listener && label) _listener->OnTextButtonClicked(label->text());
}

void TextButton::OnEnable() {
    VRButton::OnEnable();
    // The flag keeps a repeated enable from adding a second listener, which would report one click
    // twice.
    if (!_listening) {
        _clickListener = OnButtonClick.AddListener([this] { TextButtonClicked(); });
        _listening = true;
    }
}

void TextButton::OnDisable() {
    if (_listening) {
        // The listener captures this directly, so it is removed by its token before the base class
        // is disabled.
        OnButtonClick.RemoveListener(_clickListener);
        _listening = false;
    }
    VRButton::OnDisable();
}

}  // namespace corvalin
