// The main scene's start-up component: the first time it is enabled it takes the start-up presenter
// from the container and reports itself to it as the main view, offering the presenters of the
// scene's views that it was given as scene data. Main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/startup/IInitializationMainView.h"
#include "core/startup/Initialization.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "media/player/VideoSpheresComponent.h"
#include "ui/input/AppInputComponent.h"
#include "ui/input/AutoclickComponent.h"
#include "ui/text/TextInputComponent.h"
#include "ui/widgets/BottomButtons.h"
#include "ui/widgets/WarningDialogController.h"

namespace corvalin {

class InitializationMainComponent : public InjectedBehaviour, public IInitializationMainView {
public:
    // Scene data.
    void SetMainCameraTransform(engine::Transform* camera) { _mainCameraTransform = camera; }
    void SetNavigationRoot(engine::Transform* root) { _navigationRoot = root; }
    void SetRecenterObject(engine::GameObject* recenter) { _recenterObject = recenter; }
    void SetBottomButtons(corvalin::BottomButtons* bottomButtons) { _bottomButtons = bottomButtons; }
    void SetWarningDialog(WarningDialogController* dialog) { _warningDialog = dialog; }
    void SetVideoSpheresComponent(VideoSpheresComponent* spheres) { _videoSpheresComponent = spheres; }
    void SetAppInputComponent(AppInputComponent* input) { _appInputComponent = input; }
    void SetAutoclickComponent(AutoclickComponent* autoclick) { _autoclickComponent = autoclick; }
    void SetTextInputComponent(TextInputComponent* textInput) { _textInputComponent = textInput; }

    // The first time: fills the injected fields, then MainViewReady. Without a registered presenter
    // this throws a NullReferenceException (the engine logs it).
    void OnEnable() override;

    engine::Vector3 CameraPosition() const override;
    engine::Transform* NavigationRoot() const override { return _navigationRoot.get(); }
    corvalin::BottomButtons* BottomButtons() const override { return _bottomButtons.get(); }
    // True shows the localised "offline_warning" in the warning dialog (when the scene has one);
    // false does nothing.
    void NetworkingWarning(bool showWarning) override;
    void EnableRecenter() override;
    // The input component's StartInteraction with the dwell-click view and the controller.
    void StartInputInteraction(IControllerView* controllerView) override;
    std::shared_ptr<corvalin::AppInput> AppInput() const override;
    corvalin::Autoclick* Autoclick() const override;
    corvalin::TextInput* TextInput() const override;
    // The presenter of the scene's spheres: the ones set, else the first under the navigation root
    // (the window root builds them there).
    std::shared_ptr<corvalin::VideoSpheres> VideoSpheres() const override;

private:
    Inject<Initialization> _initialization{this};
    engine::Ref<engine::Transform> _mainCameraTransform;
    engine::Ref<engine::Transform> _navigationRoot;
    engine::Ref<engine::GameObject> _recenterObject;
    engine::Ref<corvalin::BottomButtons> _bottomButtons;
    engine::Ref<WarningDialogController> _warningDialog;
    mutable engine::Ref<VideoSpheresComponent> _videoSpheresComponent;
    engine::Ref<AppInputComponent> _appInputComponent;
    engine::Ref<AutoclickComponent> _autoclickComponent;
    engine::Ref<TextInputComponent> _textInputComponent;
};

}  // namespace corvalin
