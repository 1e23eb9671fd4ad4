/*
 * Passes control to the back end and tells subscribers about it, calling the back end first so
 * handlers see the new state. Update, called once per frame, reports the position and decides when
 * the video has ended. _endRaised is the latch between the two: set at the end, opened by a new
 * stream or a seek back.
 */
#include "media/player/VideoPlayback.h"

#include "core/events/EventPipe.h"
#include "core/events/StopWatchEvent.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

VideoPlayback::VideoPlayback(std::shared_ptr<IConcreteVideoPlayer> player,
                             std::shared_ptr<IVideoStreamsRequestProvider> provider, std::function<void()> readyAction)
    : _player(std::move(player)), _provider(std::move(provider)) {
    _readyToken = _player->AddOnVideoReady(std::move(readyAction));
}

// The back end outlives this object, so its ready handler has to be taken off here.
VideoPlayback::~VideoPlayback() { _player->RemoveOnVideoReady(_readyToken); }

void VideoPlayback::ResumeVideo() {
    _player->ResumeVideo();
    _onResume.Invoke();
}

void VideoPlayback::PauseVideo() {
    _player->PauseVideo();
    _onPause.Invoke();
}

void VideoPlayback::Seek(std::int64_t time) {
    _player->Seek(time);
    _onSeek.Invoke(time);
}

void VideoPlayback::SetStream(const VideoStream& stream, bool isHls) {
    _endRaised = false;
    _player->SetStream(stream, isHls, true);
}

// The back end's ready subscription is not touched, so it still works for the next video.
void VideoPlayback::ClearEvents() {
    _onResume.RemoveAll();
    _onPause.RemoveAll();
    _onSeek.RemoveAll();
    _onPositionChanged.RemoveAll();
    _onVideoEnded.RemoveAll();
}

void VideoPlayback::Update() {
    if (!_player->IsPlaying()) return;
    const std::int64_t current = _player->CurrentTime();
    const std::int64_t length = _player->VideoLength();
    _onPositionChanged.Invoke(current, length);
    // The position is reported even while the length is unknown, but without positive values there
    // is no end to detect.
    if (length <= 0 || current <= 0) return;
    // For a 10000 ms video, 9500 leaves 500 and still counts as playing; 9501 leaves 499 and
    // raises the end.
    if (length - current >= VIDEO_CLOSE_DELTA) {
        _endRaised = false;
        return;
    }
    if (_endRaised) return;
    // Latched before anything is raised, so a handler that leads back into Update does not raise
    // the end twice.
    _endRaised = true;
    if (dynamic_cast<RemoteVideoItemDescription*>(_description.get())) EventPipe::Post(StopWatchEvent{false});
    // Reports the full length so that progress displays finish at the end instead of up to half a
    // second short.
    _onPositionChanged.Invoke(length, length);
    _onVideoEnded.Invoke();
}

}  // namespace corvalin
