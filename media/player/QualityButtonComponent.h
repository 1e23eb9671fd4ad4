// The panel's quality button: opens the quality window on the session of the stream being played
// (a local video's one stream included); bound while enabled, and does nothing before a start.
// Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "media/player/IVideoPlayerButton.h"
#include "media/player/IVideoPlayerSession.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VideoPlayerComponent;

class QualityButtonComponent : public engine::Component, public IVideoPlayerButton {
public:
    QualityButtonComponent() = default;
    QualityButtonComponent(VRButton* qualityButton, VideoPlayerComponent* window);
    QualityButtonComponent(const QualityButtonComponent& other);

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::Remote; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override { _session.reset(); }
    void OnBeforeRequestStream() override {}

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OpenWindow();

    engine::Ref<VRButton> _qualityButton;
    engine::Ref<VideoPlayerComponent> _window;
    std::shared_ptr<IVideoPlayerSession> _session;
};

}  // namespace corvalin
