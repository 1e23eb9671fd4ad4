// The settings panel: the skybox saturation and brightness bars (-1 to 1), the viewer-distance bar
// (0 to 5) and the dwell-click switch, over the one UserAppSettings. A bar changes its setting when
// the pointer's click is released on it; the switch's two click events are wired in the scene to
// SetAutockickEnabled with the state opposite to the one shown.
//
// It is also what saves the settings: on each frame while enabled, settings changed less than 0.5 s
// ago are written. A change made while the panel is off is written only if the panel runs a frame
// within 0.5 s of it; otherwise it stays marked until a later change is saved with it, or until the
// app pauses or quits (UserAppSettingsPersistence). A failed write leaves the settings marked, and
// the next frame tries again under the same rule.
// Scene component, main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/settings/UserAppSettings.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/ConditionalButton.h"
#include "ui/widgets/VRProgressBar.h"

namespace corvalin {

class UserAppSettingsManager : public InjectedBehaviour {
public:
    static constexpr float SAVE_WINDOW = 0.5f;
    static constexpr const char* SATURATION_BAR = "ScrollBars/SkyboxSaturationBar";
    static constexpr const char* BRIGHTNESS_BAR = "ScrollBars/SkyboxBrightnessBar";
    static constexpr const char* DISTANCE_BAR = "ScrollBars/ViewerDistanceBar";

    struct SceneValues {
        VRProgressBar* skyboxSaturationBar = nullptr;
        VRProgressBar* skyboxBrightnessBar = nullptr;
        VRProgressBar* viewerDistanceBar = nullptr;
        ConditionalButton* autoclickEnabledButton = nullptr;
    };

    UserAppSettingsManager() = default;
    explicit UserAppSettingsManager(const SceneValues& values);
    UserAppSettingsManager(const UserAppSettingsManager& other);

    // The panel under `parent`: the three bars under "ScrollBars", the switch "AutoclickButton" with
    // its two click events wired, and this component. Active.
    static UserAppSettingsManager* Build(engine::Transform* parent, const char* name = "UserAppSettingsPanel");

    void SetSkyboxSaturation(float value) { _userAppSettings->SetSkyboxSaturation(value); }
    void SetSkyboxBrightness(float value) { _userAppSettings->SetSkyboxBrightness(value); }
    void SetViewerDistance(float value) { _userAppSettings->SetViewDistance(value); }
    // Bound to the switch in the scene; no code calls it.
    void SetAutockickEnabled(bool value) { _userAppSettings->SetAutoclickEnabled(value); }

    // Bars the scene did not set are looked up under their child paths.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Subscription {
        engine::Ref<VRProgressBar> bar;
        engine::EventToken token = 0;
    };
    void Subscribe(Subscription& subscription, void (UserAppSettingsManager::*setter)(float));
    static void Unsubscribe(Subscription& subscription);

    Inject<UserAppSettings> _userAppSettings{this};
    engine::Ref<VRProgressBar> _skyboxSaturationBar;
    engine::Ref<VRProgressBar> _skyboxBrightnessBar;
    engine::Ref<VRProgressBar> _viewerDistanceBar;
    engine::Ref<ConditionalButton> _autoclickEnabledButton;
    Subscription _saturationListener;
    Subscription _brightnessListener;
    Subscription _distanceListener;
};

}  // namespace corvalin
