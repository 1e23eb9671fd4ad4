// The engine back end's scene component: holds the two engine video players of its scene set-up
// (the sound one may be absent) and the presenter made from them on first request. While the
// presenter plays, every 31st frame brings the sound player back in step with the picture.
// Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Transform.h"
#include "engine/video/VideoPlayer.h"
#include "media/player/EditorVideoPlayer.h"

namespace corvalin {

class EditorVideoPlayerComponent : public engine::Component {
public:
    static constexpr const char* NAME = "EditorVideoPlayer";
    static constexpr int SYNC_FRAME_INTERVAL = 31;

    EditorVideoPlayerComponent() = default;
    // A copy makes its own presenter from its own (remapped) players.
    EditorVideoPlayerComponent(const EditorVideoPlayerComponent& other)
        : Component(other), _videoPlayer(other._videoPlayer), _audioPlayer(other._audioPlayer) {}

    // The scene set-up: the object NAME under `parent` with this component and two children, the
    // picture's player "VideoPlayer" and the sound's "AudioPlayer" (without `withAudioPlayer`, none).
    static EditorVideoPlayerComponent* Build(engine::Transform* parent, bool withAudioPlayer = true);

    // Before the first Presenter call.
    void SetPlayers(engine::VideoPlayer* videoPlayer, engine::VideoPlayer* audioPlayer);
    const std::shared_ptr<EditorVideoPlayer>& Presenter();

    engine::VideoPlayer* videoPlayer() const { return _videoPlayer.get(); }
    engine::VideoPlayer* audioPlayer() const { return _audioPlayer.get(); }

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::VideoPlayer> _audioPlayer;
    std::shared_ptr<EditorVideoPlayer> _presenter;
};

}  // namespace corvalin
