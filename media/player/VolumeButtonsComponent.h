// The player panel's volume control: the volume button opens the controls in place of the centre
// controls, with the bar set to the phone's media volume; up and down move it by VOLUME_STEP and a
// drag of the bar sets it. The controls close by themselves TIME_BEFORE_HIDE seconds after the later
// of their opening and the last drag (up and down do not extend it), on the frame-driven promise
// timer. Scene component, main thread only.
#pragma once

#include <cstdint>

#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRProgressBar.h"

namespace corvalin {

class VolumeButtonsComponent : public engine::Component {
public:
    static constexpr float TIME_BEFORE_HIDE = 8.0f;
    static constexpr float VOLUME_STEP = 0.2f;

    struct SceneValues {
        VRButton* volumeButton = nullptr;
        VRProgressBar* volumeBar = nullptr;
        VRButton* upButton = nullptr;
        VRButton* downButton = nullptr;
        engine::GameObject* volumeControls = nullptr;
        engine::GameObject* centerControls = nullptr;
    };

    VolumeButtonsComponent() = default;
    explicit VolumeButtonsComponent(const SceneValues& values);
    VolumeButtonsComponent(const VolumeButtonsComponent& other);

    void OpenControls();
    void CloseControls();
    bool controlsOpen() const { return _open; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Step(float delta);
    void OnDrag(float value);

    engine::Ref<VRButton> _volumeButton;
    engine::Ref<VRProgressBar> _volumeBar;
    engine::Ref<VRButton> _upButton;
    engine::Ref<VRButton> _downButton;
    engine::Ref<engine::GameObject> _volumeControls;
    engine::Ref<engine::GameObject> _centerControls;
    bool _open = false;
    // Each opening's wait compares its number, so a wait of an earlier opening closes nothing.
    std::uint64_t _opening = 0;
    // Seconds of the current opening's wait: elapsed so far, and at the last drag.
    float _elapsed = 0.0f;
    float _lastDrag = 0.0f;
};

}  // namespace corvalin
