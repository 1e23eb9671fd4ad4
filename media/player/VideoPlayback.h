// The playback over one back end (the streaming one for online items, the local-file one for
// files): forwards control to the back end, raises the playback events and detects the end of the
// video once per frame. Each raise calls the handlers subscribed at that moment, in subscription
// order, even when one of them clears the events.
//
// The end is raised once per stream: it is latched when raised, and the latch opens again with
// SetStream and when the position is seen outside the last VIDEO_CLOSE_DELTA ms (a seek back), so
// an item left open at its end (local, promotional) does not end again every frame.
// Main thread only; the back end and the provider outlive the playback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/kernel/Event.h"
#include "media/player/IConcreteVideoPlayer.h"
#include "media/player/IVideoPlayback.h"
#include "media/player/IVideoStreamsRequestProvider.h"

namespace corvalin {

class VideoPlayback : public IVideoPlayback {
public:
    static constexpr std::int64_t VIDEO_CLOSE_DELTA = 500;  // milliseconds before the length that count as the end

    // `readyAction` is subscribed to the back end's OnVideoReady for the playback's life.
    VideoPlayback(std::shared_ptr<IConcreteVideoPlayer> player, std::shared_ptr<IVideoStreamsRequestProvider> provider,
                  std::function<void()> readyAction);
    ~VideoPlayback() override;
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;

    void ResumeVideo() override;
    void PauseVideo() override;
    void Seek(std::int64_t time) override;
    bool IsPlaying() override { return _player->IsPlaying(); }
    std::int64_t CurrentTime() override { return _player->CurrentTime(); }
    std::int64_t VideoLength() override { return _player->VideoLength(); }
    engine::EventToken AddOnResume(std::function<void()> handler) override { return _onResume.Add(std::move(handler)); }
    void RemoveOnResume(engine::EventToken token) override { _onResume.Remove(token); }
    engine::EventToken AddOnPause(std::function<void()> handler) override { return _onPause.Add(std::move(handler)); }
    void RemoveOnPause(engine::EventToken token) override { _onPause.Remove(token); }
    engine::EventToken AddOnSeek(std::function<void(std::int64_t)> handler) override { return _onSeek.Add(std::move(handler)); }
    void RemoveOnSeek(engine::EventToken token) override { _onSeek.Remove(token); }
    engine::EventToken AddOnPositionChanged(std::function<void(std::int64_t, std::int64_t)> handler) override {
        return _onPositionChanged.Add(std::move(handler));
    }
    void RemoveOnPositionChanged(engine::EventToken token) override { _onPositionChanged.Remove(token); }
    engine::EventToken AddOnVideoEnded(std::function<void()> handler) override { return _onVideoEnded.Add(std::move(handler)); }
    void RemoveOnVideoEnded(engine::EventToken token) override { _onVideoEnded.Remove(token); }
    void SetVideoItemDescription(std::shared_ptr<VideoItemDescription> description) override {
        _description = std::move(description);
    }
    IConcreteVideoPlayerExternal& Player() override { return *_player; }
    engine::Promise<RequestProviderResult> RequestStreams() override { return _provider->RequestStreams(_description); }
    void Update() override;
    void ClearEvents() override;
    void SetStream(const VideoStream& stream, bool isHls) override;

    const std::shared_ptr<VideoItemDescription>& description() const { return _description; }

private:
    std::shared_ptr<IConcreteVideoPlayer> _player;
    std::shared_ptr<IVideoStreamsRequestProvider> _provider;
    engine::EventToken _readyToken = 0;
    std::shared_ptr<VideoItemDescription> _description;
    bool _endRaised = false;
    engine::Event<> _onResume;
    engine::Event<> _onPause;
    engine::Event<std::int64_t> _onSeek;
    engine::Event<std::int64_t, std::int64_t> _onPositionChanged;
    engine::Event<> _onVideoEnded;
};

}  // namespace corvalin
