// The panel's zoom buttons, bound at each start to the zoom of the player's projection. Scene
// component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "media/player/IVideoPlayerButton.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class ZoomButtonsComponent : public engine::Component, public IVideoPlayerButton {
public:
    ZoomButtonsComponent() = default;
    ZoomButtonsComponent(VRButton* zoomInButton, VRButton* zoomOutButton)
        : _zoomInButton(zoomInButton), _zoomOutButton(zoomOutButton) {}
    ZoomButtonsComponent(const ZoomButtonsComponent& other)
        : Component(other), _zoomInButton(other._zoomInButton), _zoomOutButton(other._zoomOutButton) {}

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::All; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override {}
    void OnBeforeRequestStream() override {}

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_zoomInButton);
        map.Remap(_zoomOutButton);
    }

private:
    engine::Ref<VRButton> _zoomInButton;
    engine::Ref<VRButton> _zoomOutButton;
};

}  // namespace corvalin
