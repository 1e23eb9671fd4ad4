// The player's modal window in which the user corrects the projection (flat, 360, 270, 180 degree
// sphere) and the stereo layout of the video being played. Open shows the markers and indicators of
// the spheres' projection at that moment; the buttons change the projection at once without
// redrawing them. A stereo choice gives each eye its share of the whole picture again, so a picture
// switched to side by side is not stretched. Scene component, main thread only; the spheres are kept
// only while the window is open.
#pragma once

#include <memory>

#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "media/player/ModeSettingsParams.h"
#include "media/player/VideoSpheres.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class ModeSettingsWindow : public InjectedBehaviour, public IModalViewWindow {
public:
    // Projection indicator values: flat, 180, 270, 360.
    static constexpr float FLAT_POSITION = 1.0f;
    static constexpr float PANORAMIC_180_POSITION = 0.7f;
    static constexpr float PANORAMIC_270_POSITION = 0.3f;
    static constexpr float PANORAMIC_360_POSITION = 0.0f;
    // Stereo indicator values.
    static constexpr float MONO_POSITION = 1.0f;
    static constexpr float VERTICAL_STEREO_POSITION = 0.0f;
    static constexpr float HORIZONTAL_STEREO_POSITION = 0.5f;

    ModeSettingsWindow() = default;
    // `bottomRowTransform` anchors the window's bottom row (null: none).
    ModeSettingsWindow(ModeSettingsParams controls, engine::Transform* bottomRowTransform)
        : _controls(std::move(controls)), _bottomRowTransform(bottomRowTransform) {}
    ModeSettingsWindow(const ModeSettingsWindow& other)
        : InjectedBehaviour(other), _controls(other._controls), _bottomRowTransform(other._bottomRowTransform) {}

    // The spheres outlive the window's open time.
    void Open(VideoSpheres* spheres);
    void Close() override;
    engine::GameObject* SceneObject() override { return gameObject(); }

    const ModeSettingsParams& controls() const { return _controls; }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetProjection(bool panoramic, SphericalType type);
    void SetStereo(StereoVideoType stereo);
    void ShowMarkers(const EyeState& state);

    ModeSettingsParams _controls;
    engine::Ref<engine::Transform> _bottomRowTransform;
    engine::Ref<ModalView> _modalView;
    std::unique_ptr<BottomPanel> _bottomPanel;
    VideoSpheres* _spheres = nullptr;
};

}  // namespace corvalin
