// The panel's mode button: opens the mode settings window on the player's projection, bound at
// each start and unbound when the next video is opened. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "media/player/IVideoPlayerButton.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VideoPlayerComponent;

class ModeButtonComponent : public engine::Component, public IVideoPlayerButton {
public:
    ModeButtonComponent() = default;
    ModeButtonComponent(VRButton* modeButton, VideoPlayerComponent* window);
    ModeButtonComponent(const ModeButtonComponent& other);

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::Remote; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override {}
    void OnBeforeRequestStream() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<VRButton> _modeButton;
    engine::Ref<VideoPlayerComponent> _window;
};

}  // namespace corvalin
