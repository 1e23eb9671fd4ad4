// The local-file back end's presenter: the player contract over its view of the Java player, and
// the type detection the local stream request runs first. SetStream raises OnVideoReady at once,
// before the Java player has opened the file. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/kernel/Event.h"
#include "media/player/IConcreteVideoPlayer.h"
#include "media/player/VlcVideoPlayerView.h"

namespace corvalin {

class VlcVideoPlayer : public IConcreteVideoPlayer {
public:
    // The view outlives the presenter.
    explicit VlcVideoPlayer(VlcVideoPlayerView& view) : _view(view) {}

    // saveCurrentPosition changes nothing for a file.
    void SetStream(const VideoStream& stream, bool isHls, bool saveCurrentPosition) override;
    engine::EventToken AddOnVideoReady(std::function<void()> handler) override { return _onVideoReady.Add(std::move(handler)); }
    void RemoveOnVideoReady(engine::EventToken token) override { _onVideoReady.Remove(token); }
    void ResumeVideo() override { _view.ResumeVideo(); }
    void PauseVideo() override { _view.PauseVideo(); }
    void Seek(std::int64_t msTime) override { _view.SetPosition(msTime); }
    bool IsPlaying() override { return _view.IsPlaying(); }
    std::int64_t CurrentTime() override { return _view.GetPosition(); }
    std::int64_t VideoLength() override { return _view.GetDuration(); }
    engine::EventToken AddOnRenderTextureReady(TextureHandler handler) override {
        return _onRenderTextureReady.Add(std::move(handler));
    }
    void RemoveOnRenderTextureReady(engine::EventToken token) override { _onRenderTextureReady.Remove(token); }
    void SetActive(bool active) override { _view.SetActive(active); }

    engine::Promise<std::shared_ptr<LocalVideoItemDescription>> Recognize(
        std::shared_ptr<LocalVideoItemDescription> description) {
        return _view.Recognize(std::move(description));
    }
    // Each frame's texture, from the component.
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) { _onRenderTextureReady.Invoke(texture); }

private:
    VlcVideoPlayerView& _view;
    engine::Event<> _onVideoReady;
    engine::Event<const std::shared_ptr<engine::Texture>&> _onRenderTextureReady;
};

}  // namespace corvalin
