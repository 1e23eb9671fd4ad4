// The recenter control: a bottom-panel Recenter button under this object, shown by the
// ActivateObjectIfXRotHigher on the same object only while the user looks down far enough. A click
// recenters head tracking (the current gaze direction becomes straight ahead) and then places the
// follower at once, so the control stands straight ahead again.
//
// The button is made once, on the first enable that finds the bottom-button assets (unless the
// scene gave one), and survives disabling; each enable registers this component with the input
// presenter as a controller-usage observer and each disable unregisters it. Start-up enables the
// object when the main scene starts. Scene component, main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "ui/input/AppInput.h"
#include "ui/input/FollowCameraYRotation.h"
#include "ui/input/InputObservers.h"
#include "ui/widgets/BottomButtonComponent.h"
#include "ui/widgets/BottomButtons.h"

namespace corvalin {

class RecenterComponent : public InjectedBehaviour, public IControllerUsageObserver {
public:
    RecenterComponent() = default;
    // Scene data: the follower placed after recentering, and a button made in the scene (null: made
    // from the bottom-button template on the first enable).
    explicit RecenterComponent(FollowCameraYRotation* cameraYRotationFollower,
                               BottomButtonComponent* bottomButtonComponent = nullptr)
        : _bottomButtonComponent(bottomButtonComponent), _cameraYRotationFollower(cameraYRotationFollower) {}
    RecenterComponent(const RecenterComponent& other);

    // Recenters head tracking, then places the follower now.
    void Recenter();
    void ChangeUsage(bool) override {}

    BottomButtonComponent* bottomButtonComponent() const { return _bottomButtonComponent.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_bottomButtonComponent);
        map.Remap(_cameraYRotationFollower);
    }

private:
    void CreateButton();

    Inject<AppInput> _appInput{this};
    Inject<BottomButtons> _bottomButtons{this};
    engine::Ref<BottomButtonComponent> _bottomButtonComponent;
    engine::Ref<FollowCameraYRotation> _cameraYRotationFollower;
    bool _registered = false;
};

}  // namespace corvalin
