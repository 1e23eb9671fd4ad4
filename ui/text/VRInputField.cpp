/*
 * Chains one edit of the field through promises: fade out, panel, fade in, new text. The steps
 * capture a Ref to the field and test it when they run, so a field destroyed in the meantime ends
 * the chain quietly.
 */
#include "ui/text/VRInputField.h"

#include "core/async/AsyncManager.h"
#include "engine/math/Mathf.h"

namespace corvalin {

void VRInputField::Awake() {
    if (!_button) return;
    engine::Ref<VRInputField> self(this);
    _button->OnButtonClick.AddListener([self] {
        if (self) self->ShowTextInput();
    });
}

void VRInputField::SetDim(float x) {
    if (_deactivatedCanvasGroup) {
        // Halfway, with a minimum of 0.2, alpha is 0.6. The clamp absorbs the overshoot of a last
        // frame: 0.52 s of a 0.5 s fade gives 1.04, which counts as 1.
        _deactivatedCanvasGroup->SetAlpha(engine::Mathf::Lerp(1.0f, _minCanvasAlpha, engine::Mathf::Clamp01(x)));
    }
}

void VRInputField::ShowTextInput() {
    CheckDependencies();
    engine::Ref<VRInputField> self(this);
    AsyncManager::WaitWhile([self](const engine::TimeData& time) {
        if (!self) return false;
        const float x = Fraction(time.elapsedTime, self->_fadeOutTime);
        self->SetDim(x);
        return x < 1.0f;
    }).Then([self] {
        if (!self) return;
        if (!self->_textInput) {
            // A canceled result takes the normal way back, so the form brightens and its text
            // stays.
            self->HandleTextInput(TextInputResult{std::nullopt, std::nullopt, true});
            return;
        }
        self->_textInput->ShowTextInputPanel(self->Text(), false, nullptr, self->_textInputHolder.get())
            .Then([self](const TextInputResult& result) {
                if (self) self->HandleTextInput(result);
            });
    });
}

void VRInputField::HandleTextInput(const TextInputResult& result) {
    engine::Ref<VRInputField> self(this);
    AsyncManager::WaitWhile([self](const engine::TimeData& time) {
        if (!self) return false;
        const float x = Fraction(time.elapsedTime, self->_fadeInTime);
        self->SetDim(1.0f - x);
        return x < 1.0f;
    }).Then([self, result] {
        if (self && !result.Canceled) self->SetText(result.Text.value_or(std::string()));
    });
}

}  // namespace corvalin
