/*
 * Runs voice input from click to text: Click shows the listening look and starts the recogniser,
 * whose answer brings back the idle look and, on success, fires _onText. While enabled, the
 * component listens to the input level to drive the pulse and to its own _onText to insert the
 * text. OnEnable and OnDisable add and remove those handlers in pairs.
 */
#include "ui/text/MicrophoneComponent.h"

#include <algorithm>

#include "media/android/SpeechRecognition.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void MicrophoneComponent::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void MicrophoneComponent::SetFocus(bool isActive) {
    SetActive(_activeMic, isActive);
    SetActive(_inactiveMic, !isActive);
}

void MicrophoneComponent::Click() {
    SetFocus(false);
    SetActive(_arrows, false);
    SetActive(_inactivePulse, true);
    if (_text) _text->SetText(LocalisationProvider::GetResourceString("microphone_speak"));
    // The callbacks hold a Ref instead of this, so they can test whether the component still
    // exists when the answer comes.
    engine::Ref<MicrophoneComponent> self(this);
    SpeechRecognition::Listen(
        [self](const std::string& text) {
            if (!self) return;
            // Idle comes first, so a handler that starts listening again keeps its listening look.
            self->ShowIdle();
            self->_onText.Invoke(text);
        },
        [self](int) {
            if (self) self->ShowIdle();
        });
}

void MicrophoneComponent::ShowIdle() {
    SetActive(_arrows, true);
    SetActive(_inactivePulse, false);
    if (_text) _text->SetText(LocalisationProvider::GetResourceString("microphone_hint"));
}

void MicrophoneComponent::OnRmsChanged(float db) {
    if (db >= 0) {
        SetActive(_activePulse, true);
        SetActive(_inactivePulse, false);
        // The scale is a tenth of the level, held between 0.3 and 1: 2 gives 0.3, 5 gives 0.5 and
        // 12 gives 1.
        const float s = std::clamp(db / 10.0f, 0.3f, 1.0f);
        if (_activePulse) _activePulse->transform()->SetLocalScale(engine::Vector3(s, s, 1));
    } else {
        SetActive(_activePulse, false);
        SetActive(_inactivePulse, true);
    }
}

void MicrophoneComponent::OnEnable() {
    InjectedBehaviour::OnEnable();
    engine::Ref<MicrophoneComponent> self(this);
    SpeechRecognition::OnRmsChangedEvent().Add([self](float db) {
        if (self) self->OnRmsChanged(db);
    });
    _onText.Add([self](const std::string& text) {
        if (self && self->_textFieldComponent) self->_textFieldComponent->Presenter().AddString(text);
    });
}

void MicrophoneComponent::OnDisable() {
    SpeechRecognition::OnRmsChangedEvent().RemoveAll();
    // Without this, enabling again would add a second handler and insert each result twice.
    _onText.RemoveAll();
}

void MicrophoneComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_arrows);
    map.Remap(_inactiveMic);
    map.Remap(_activeMic);
    map.Remap(_activePulse);
    map.Remap(_inactivePulse);
    map.Remap(_text);
    map.Remap(_textFieldComponent);
}

}  // namespace corvalin
