/*
 * Writes the text looked up for a key to the label on the same object.
 */
#include "ui/l10n/LocalisedText.h"

#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void LocalisedText::SetKey(std::string key) {
    _key = std::move(key);
    if (_labelText) UpdateText();
}

void LocalisedText::UpdateText() {
    if (_labelText) _labelText->SetText(LocalisationProvider::GetResourceString(_key));
}

void LocalisedText::OnEnable() {
    // Until a label is found, each enable searches again.
    if (_labelText) return;
    _labelText = GetComponent<engine::ui::Text>();
    UpdateText();
}

}  // namespace corvalin
