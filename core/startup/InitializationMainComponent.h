// The main scene's start-up component: the first time it is enabled it reports itself to the
// start-up presenter as the main view. Main thread only.
#pragma once

#include "core/startup/IInitializationMainView.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

class Initialization;

class InitializationMainComponent : public engine::Component, public IInitializationMainView {
public:
    // Scene data.
    void SetMainCameraTransform(engine::Transform* camera) { _mainCameraTransform = camera; }
    void SetNavigationRoot(engine::Transform* root) { _navigationRoot = root; }
    void SetRecenterObject(engine::GameObject* recenter) { _recenterObject = recenter; }

    void OnEnable() override;

    engine::Vector3 CameraPosition() const override;
    engine::Transform* NavigationRoot() const override { return _navigationRoot.get(); }
    // The offline warning dialog arrives with the dialogs; until then there is nothing to show.
    void NetworkingWarning(bool showWarning) override { (void)showWarning; }
    void EnableRecenter() override;

private:
    // The start-up presenter: the platform scene's start-up component's, until the container
    // hands it out.
    static Initialization* FindInitialization();

    engine::Ref<engine::Transform> _mainCameraTransform;
    engine::Ref<engine::Transform> _navigationRoot;
    engine::Ref<engine::GameObject> _recenterObject;
};

}  // namespace corvalin
