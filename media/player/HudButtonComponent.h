// The panel's HUD button: while a video plays it makes the flat screen follow the head or stay, on
// the player's projection. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "media/player/IVideoPlayerButton.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class HudButtonComponent : public engine::Component, public IVideoPlayerButton {
public:
    HudButtonComponent() = default;
    explicit HudButtonComponent(VRButton* hudButton) : _hudButton(hudButton) {}
    HudButtonComponent(const HudButtonComponent& other) : Component(other), _hudButton(other._hudButton) {}

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::All; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override;
    void OnBeforeRequestStream() override {}

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_hudButton); }

private:
    engine::Ref<VRButton> _hudButton;
};

}  // namespace corvalin
