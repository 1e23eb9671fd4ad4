// The main scene's start-up component: the first time it is enabled it takes the start-up presenter
// from the container and reports itself to it as the main view. Main thread only.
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
    void SetTextInputComponent(TextInputComponent* panel) { _textInputComponent = panel; }

    // The first time: fills the injected fields, then MainViewReady. Without a registered presenter
    // this throws a NullReferenceException (the engine logs it).
    void OnEnable() override;

    engine::Vector3 CameraPosition() const override;
    engine::Transform* NavigationRoot() const override { return _navigationRoot.get(); }
    corvalin::BottomButtons* BottomButtons() const override { return _bottomButtons.get(); }
    corvalin::TextInput* TextInput() const override {
        return _textInputComponent ? &_textInputComponent->Presenter() : nullptr;
    }
    // True shows the localised "offline_warning" in the warning dialog (when the scene has one);
    // false does nothing.
    void NetworkingWarning(bool showWarning) override;
    void EnableRecenter() override;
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
    engine::Ref<TextInputComponent> _textInputComponent;
};

}  // namespace corvalin
