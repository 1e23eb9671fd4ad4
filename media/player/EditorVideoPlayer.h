// The back end that plays through the engine's own video players instead of the Java side: one
// player for the picture and, when the scene gives one, a second for a separate sound address kept
// in step with it. The picture's target (4096 x 4096) is made and announced by the first SetStream
// only; later streams reuse it. SetStream raises OnVideoReady at once, before the address is open.
// Main thread only; the players belong to the scene and may be gone (then calls do nothing).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/video/VideoPlayer.h"
#include "media/player/IConcreteVideoPlayer.h"

namespace corvalin {

class EditorVideoPlayer : public IConcreteVideoPlayer {
public:
    static constexpr int VIDEO_TARGET_SIZE = 4096;
    static constexpr int AUDIO_TARGET_SIZE = 2;
    // Seconds the sound may drift from the picture before it is moved to the picture's time.
    static constexpr float MAX_TRACK_DRIFT = 0.1f;

    // `audioPlayer` null: the streams' separate sound addresses are ignored.
    EditorVideoPlayer(engine::VideoPlayer* videoPlayer, engine::VideoPlayer* audioPlayer);

    // Both flags change nothing here.
    void SetStream(const VideoStream& stream, bool isHls, bool saveCurrentPosAndVolume) override;
    engine::EventToken AddOnVideoReady(std::function<void()> handler) override { return _onVideoReady.Add(std::move(handler)); }
    void RemoveOnVideoReady(engine::EventToken token) override { _onVideoReady.Remove(token); }
    void ResumeVideo() override;
    void PauseVideo() override;
    // The sound follows at the next synchronisation.
    void Seek(std::int64_t msTime) override;
    bool IsPlaying() override { return _videoPlayer && _videoPlayer->isPlaying(); }
    std::int64_t CurrentTime() override;
    std::int64_t VideoLength() override;
    engine::EventToken AddOnRenderTextureReady(TextureHandler handler) override {
        return _onRenderTextureReady.Add(std::move(handler));
    }
    void RemoveOnRenderTextureReady(engine::EventToken token) override { _onRenderTextureReady.Remove(token); }
    void SetActive(bool active) override;

    // Moves the sound player to the picture's time when they drift apart by more than
    // MAX_TRACK_DRIFT; nothing without a sound player.
    void CheckTrackSynchronization();

    bool audioPlayerProvided() const { return _audioPlayerProvided; }

private:
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::VideoPlayer> _audioPlayer;
    const bool _audioPlayerProvided;
    bool _videoPlayerHasRenderTexture = false;
    bool _audioPlayerHasRenderTexture = false;
    engine::Event<const std::shared_ptr<engine::Texture>&> _onRenderTextureReady;
    engine::Event<> _onVideoReady;
};

}  // namespace corvalin
