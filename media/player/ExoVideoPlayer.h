// The streaming back end's presenter: the player contract over its view of the Java player. It
// caches the length once the Java side reports a positive one (cleared by each SetStream), so the
// player's per-frame end check does not call Java for it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/kernel/Event.h"
#include "media/player/IConcreteVideoPlayer.h"
#include "media/player/IExoVideoPlayerView.h"

namespace corvalin {

class ExoVideoPlayer : public IConcreteVideoPlayer {
public:
    // Subscribes to the view's OnPlayerReady; the view outlives the presenter.
    explicit ExoVideoPlayer(IExoVideoPlayerView& view);

    void SetStream(const VideoStream& stream, bool isHls, bool saveCurrentPosAndVolume) override;
    engine::EventToken AddOnVideoReady(std::function<void()> handler) override { return _onVideoReady.Add(std::move(handler)); }
    void RemoveOnVideoReady(engine::EventToken token) override { _onVideoReady.Remove(token); }
    void ResumeVideo() override;
    void PauseVideo() override;
    void Seek(std::int64_t msTime) override { _view.SetTime(msTime); }
    bool IsPlaying() override { return _view.IsPlaying(); }
    std::int64_t CurrentTime() override { return _view.CurrentTime(); }
    std::int64_t VideoLength() override;
    engine::EventToken AddOnRenderTextureReady(TextureHandler handler) override {
        return _onRenderTextureReady.Add(std::move(handler));
    }
    void RemoveOnRenderTextureReady(engine::EventToken token) override { _onRenderTextureReady.Remove(token); }
    void SetActive(bool active) override { _view.SetActive(active); }

    // Each frame's texture, from the component.
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) { _onRenderTextureReady.Invoke(texture); }

private:
    void OnPrepared();

    IExoVideoPlayerView& _view;
    std::int64_t _videoLength = 0;
    engine::Event<> _onVideoReady;
    engine::Event<const std::shared_ptr<engine::Texture>&> _onRenderTextureReady;
};

}  // namespace corvalin
