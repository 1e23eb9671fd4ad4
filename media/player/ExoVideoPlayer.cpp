/*
 * Maps the player contract onto the view: the two flags of SetStream pick one of four view calls,
 * and the view's ready signal refreshes the length and is then passed on as OnVideoReady.
 */
#include "media/player/ExoVideoPlayer.h"

namespace corvalin {

ExoVideoPlayer::ExoVideoPlayer(IExoVideoPlayerView& view) : _view(view) {
    _view.AddOnPlayerReady([this] { OnPrepared(); });
}

void ExoVideoPlayer::SetStream(const VideoStream& stream, bool isHls, bool saveCurrentPosAndVolume) {
    // Zero stands for not known; without the reset the previous video's length would still be
    // returned.
    _videoLength = 0;
    if (isHls) {
        if (saveCurrentPosAndVolume) {
            _view.SwitchHLS(stream.Url(), stream.Width(), stream.Height());
        } else {
            _view.PlayHLS(stream.Url(), stream.Width(), stream.Height());
        }
    } else if (saveCurrentPosAndVolume) {
        _view.SwitchComposite(stream.Url(), stream.AudioUrl(), stream.Width(), stream.Height());
    } else {
        _view.PlayComposite(stream.Url(), stream.AudioUrl(), stream.Width(), stream.Height());
    }
}

void ExoVideoPlayer::ResumeVideo() {
    if (!_view.IsPlaying()) _view.SetIsPlaying(true);
}

void ExoVideoPlayer::PauseVideo() {
    if (_view.IsPlaying()) _view.SetIsPlaying(false);
}

std::int64_t ExoVideoPlayer::VideoLength() {
    // A length of 0 or less is not taken as known, so the next call asks the view again.
    if (_videoLength > 0) return _videoLength;
    _videoLength = _view.VideoLength();
    return _videoLength;
}

void ExoVideoPlayer::OnPrepared() {
    // Comes before the event, so handlers that read VideoLength get the new video's value.
    _videoLength = _view.VideoLength();
    _onVideoReady.Invoke();
}

}  // namespace corvalin
