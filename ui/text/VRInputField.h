// A form field that asks the text input panel for its value: a click on its button dims the form
// (its canvas group) over _fadeOutTime, opens the panel under _textInputHolder with the current text,
// and once the panel settles brightens the form again over _fadeInTime and, unless the request was
// canceled, shows the entered text. Without a registered TextInput the form just brightens again.
// Scene component, main thread only; the fades run on the shared promise timer.
#pragma once

#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/text/TextInput.h"
#include "ui/text/TextInputResult.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VRInputField : public InjectedBehaviour {
public:
    struct SceneValues {
        engine::ui::Text* textElement = nullptr;
        VRButton* button = nullptr;
        engine::Transform* textInputHolder = nullptr;
        engine::CanvasGroup* deactivatedCanvasGroup = nullptr;
        float minCanvasAlpha = 0.2f;
        float fadeOutTime = 0.5f;
        float fadeInTime = 0.3f;
    };

    VRInputField() = default;
    explicit VRInputField(const SceneValues& values)
        : _textElement(values.textElement), _button(values.button), _textInputHolder(values.textInputHolder),
          _deactivatedCanvasGroup(values.deactivatedCanvasGroup), _minCanvasAlpha(values.minCanvasAlpha),
          _fadeOutTime(values.fadeOutTime), _fadeInTime(values.fadeInTime) {}
    // A copy is not injected yet and listens to its own button once created.
    VRInputField(const VRInputField& other)
        : InjectedBehaviour(other), _textElement(other._textElement), _button(other._button),
          _textInputHolder(other._textInputHolder), _deactivatedCanvasGroup(other._deactivatedCanvasGroup),
          _minCanvasAlpha(other._minCanvasAlpha), _fadeOutTime(other._fadeOutTime), _fadeInTime(other._fadeInTime) {}

    // The label's text ("" without a label).
    std::string Text() const { return _textElement ? _textElement->text() : std::string(); }
    void SetText(const std::string& text) {
        if (_textElement) _textElement->SetText(text);
    }

    void ShowTextInput();
    void HandleTextInput(const TextInputResult& result);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_textElement);
        map.Remap(_button);
        map.Remap(_textInputHolder);
        map.Remap(_deactivatedCanvasGroup);
    }

private:
    // Alpha at fade fraction `x` (0: fully bright, 1: dimmed to _minCanvasAlpha).
    void SetDim(float x);
    // Fraction of a fade of `duration` seconds after `elapsed`; a fade without length is done.
    static float Fraction(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1.0f; }

    Inject<TextInput> _textInput{this};
    engine::Ref<engine::ui::Text> _textElement;
    engine::Ref<VRButton> _button;
    engine::Ref<engine::Transform> _textInputHolder;
    engine::Ref<engine::CanvasGroup> _deactivatedCanvasGroup;
    float _minCanvasAlpha = 0.2f;
    float _fadeOutTime = 0.5f;
    float _fadeInTime = 0.3f;
};

}  // namespace corvalin
