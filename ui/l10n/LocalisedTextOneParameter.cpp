/*
 * Formats the text of a key with one parameter; the setters and the enable all write through
 * UpdateText.
 */
#include "ui/l10n/LocalisedTextOneParameter.h"

#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void LocalisedTextOneParameter::SetKey(std::string key) {
    _key = std::move(key);
    if (_labelText) UpdateText();
}

void LocalisedTextOneParameter::SetParameterValue(std::string value) {
    _parameterValue = std::move(value);
    // Before a label is found the value is just stored, and the enable that finds one shows it.
    if (_labelText) UpdateText();
}

void LocalisedTextOneParameter::UpdateText() {
    if (_labelText) _labelText->SetText(LocalisationProvider::GetFormatted(_key, {_parameterValue}));
}

void LocalisedTextOneParameter::OnEnable() {
    if (_labelText) return;
    _labelText = GetComponent<engine::ui::Text>();
    UpdateText();
}

}  // namespace corvalin
