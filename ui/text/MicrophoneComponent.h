// The voice-input button of the text input panel. A click starts the speech recogniser; the
// recognised text goes to the OnText handlers, which while the button is enabled include one that
// inserts it at the text field's caret. Idle look: arrows, "microphone_hint"; listening look:
// inactive pulse, "microphone_speak", the active pulse following the input level. A result or any
// error, the busy answer included, returns it to idle. Recogniser answers arrive on the main thread
// (SpeechRecognition hands them over) and are dropped once this component is gone.
// Scene component, main thread only.
#pragma once

#include <string>

#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/input/InputTargets.h"
#include "ui/text/TextFieldComponent.h"

namespace corvalin {

class MicrophoneComponent : public InjectedBehaviour, public IFocusTarget, public ISimpleClickTarget {
public:
    struct Pictures {
        engine::GameObject* arrows = nullptr;
        engine::GameObject* inactiveMic = nullptr;
        engine::GameObject* activeMic = nullptr;
        engine::GameObject* activePulse = nullptr;
        engine::GameObject* inactivePulse = nullptr;
    };

    MicrophoneComponent() = default;
    MicrophoneComponent(const Pictures& pictures, engine::ui::Text* prompt, TextFieldComponent* textField)
        : _arrows(pictures.arrows), _inactiveMic(pictures.inactiveMic), _activeMic(pictures.activeMic),
          _activePulse(pictures.activePulse), _inactivePulse(pictures.inactivePulse), _text(prompt),
          _textFieldComponent(textField) {}
    // A copy has no OnText handlers.
    MicrophoneComponent(const MicrophoneComponent& other)
        : InjectedBehaviour(other), _arrows(other._arrows), _inactiveMic(other._inactiveMic),
          _activeMic(other._activeMic), _activePulse(other._activePulse), _inactivePulse(other._inactivePulse),
          _text(other._text), _textFieldComponent(other._textFieldComponent) {}

    void FocusIn() override { SetFocus(true); }
    void FocusOut() override { SetFocus(false); }
    void Click() override;
    bool AutoClickable() override { return true; }

    void SetFocus(bool isActive);
    void OnRmsChanged(float db);
    engine::Event<const std::string&>& OnText() { return _onText; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowIdle();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    engine::Ref<engine::GameObject> _arrows;
    engine::Ref<engine::GameObject> _inactiveMic;
    engine::Ref<engine::GameObject> _activeMic;
    engine::Ref<engine::GameObject> _activePulse;
    engine::Ref<engine::GameObject> _inactivePulse;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<TextFieldComponent> _textFieldComponent;
    engine::Event<const std::string&> _onText;
};

}  // namespace corvalin
