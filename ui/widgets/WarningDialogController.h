// The warning dialog (the offline warning at start-up among others). ShowWarning dims the windows
// behind it, shows the message, registers the dialog with the input as a buttons observer and fades
// it in over _animShiftTime x 3 seconds along the easing curve; while the dialog is up (fading in,
// ready or closing) a further ShowWarning is dropped, there is no queue. Close (Back, or the dialog's
// OK button, which the scene binds to it) waits for the fade-in to finish, fades out as long, then
// unregisters, hides the dialog and brings the windows back; a second Close meanwhile changes
// nothing. The dialog does not consume Back: the navigator hears the same press. Scene component,
// main thread only.
#pragma once

#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/async/Promise.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputObservers.h"
#include "ui/widgets/DisablerGroup.h"
#include "ui/widgets/IWarning.h"

namespace corvalin {

class WarningDialogController : public InjectedBehaviour, public IButtonsObserver, public IWarning {
public:
    enum class Fade { In = 0, Out = 1 };

    WarningDialogController() = default;
    WarningDialogController(engine::CanvasGroup* canvasGroup, engine::AnimationCurve easingCurve,
                            DisablerGroup* disablerGroup, engine::ui::Text* warningText)
        : _canvasGroup(canvasGroup), _easingCurve(std::move(easingCurve)), _disablerGroup(disablerGroup),
          _warningText(warningText) {}
    WarningDialogController(const WarningDialogController& other)
        : IObserver(other), InjectedBehaviour(other), IButtonsObserver(other), IWarning(other),
          _canvasGroup(other._canvasGroup), _easingCurve(other._easingCurve), _disablerGroup(other._disablerGroup),
          _warningText(other._warningText), _animShiftTime(other._animShiftTime) {}

    void Back() override { Close(); }
    void CloseApplication() override {}
    void ShowWarning(const std::string& message) override;
    void Close();
    void TestWarning() { ShowWarning("Test"); }

    bool isReady() const { return _isReady; }
    bool isClosing() const { return _setToClose; }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_canvasGroup);
        map.Remap(_disablerGroup);
        map.Remap(_warningText);
    }

private:
    engine::Promise<> FadeCanvas(Fade fade);

    Inject<AppInput> _appInput{this};
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::AnimationCurve _easingCurve;
    engine::Ref<DisablerGroup> _disablerGroup;
    engine::Ref<engine::ui::Text> _warningText;
    float _animShiftTime = 0.5f;
    bool _isReady = false;
    bool _setToClose = false;
};

}  // namespace corvalin
