/*
 * Forwards the player contract to the engine players: play and pause reach both, while time,
 * length, seek and activity concern the picture alone. A seek therefore leaves the sound behind
 * until CheckTrackSynchronization copies the picture's time to it, so the owner has to call that
 * regularly. Callers deal in whole milliseconds, the engine players in seconds.
 */
#include "media/player/EditorVideoPlayer.h"

#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/render/RenderTexture.h"

namespace corvalin {

namespace {

// Whole milliseconds of a time in seconds, the fraction cut off.
std::int64_t Milliseconds(double seconds) { return static_cast<std::int64_t>(seconds * 1000.0); }

}  // namespace

// _audioPlayerProvided is fixed here for good, while the Ref can still turn null when the scene
// object goes, so later code tests both.
EditorVideoPlayer::EditorVideoPlayer(engine::VideoPlayer* videoPlayer, engine::VideoPlayer* audioPlayer)
    : _videoPlayer(videoPlayer), _audioPlayer(audioPlayer), _audioPlayerProvided(audioPlayer != nullptr) {}

void EditorVideoPlayer::SetStream(const VideoStream& stream, bool, bool) {
    if (!_videoPlayer) return;
    // The texture is announced once, so a handler added after the first SetStream gets no call for
    // it.
    if (!_videoPlayerHasRenderTexture) {
        auto target = engine::RenderTexture::Create(VIDEO_TARGET_SIZE, VIDEO_TARGET_SIZE, 0,
                                                    engine::RenderTextureFormat::ARGB32);
        _videoPlayer->SetTargetTexture(target);
        _videoPlayerHasRenderTexture = true;
        _onRenderTextureReady.Invoke(target);
    }
    _videoPlayer->SetUrl(stream.Url());
    if (_audioPlayerProvided && _audioPlayer) {
        // The sound player gets a small target of its own, which is not announced to the texture
        // handlers.
        if (!_audioPlayerHasRenderTexture) {
            _audioPlayer->SetTargetTexture(engine::RenderTexture::Create(AUDIO_TARGET_SIZE, AUDIO_TARGET_SIZE, 0,
                                                                         engine::RenderTextureFormat::ARGB32));
            _audioPlayerHasRenderTexture = true;
        }
        _audioPlayer->SetUrl(stream.AudioUrl());
    }
    // Handlers run inside this call, before SetStream returns to its caller.
    _onVideoReady.Invoke();
}

void EditorVideoPlayer::ResumeVideo() {
    if (_videoPlayer) _videoPlayer->Play();
    if (_audioPlayerProvided && _audioPlayer) _audioPlayer->Play();
}

void EditorVideoPlayer::PauseVideo() {
    if (_videoPlayer) _videoPlayer->Pause();
    if (_audioPlayerProvided && _audioPlayer) _audioPlayer->Pause();
}

void EditorVideoPlayer::Seek(std::int64_t msTime) {
    if (_videoPlayer) _videoPlayer->SetTime(static_cast<float>(msTime) / 1000.0f);
}

// A player that is gone reads as 0; a time of 12.3456 s reads as 12345.
std::int64_t EditorVideoPlayer::CurrentTime() { return _videoPlayer ? Milliseconds(_videoPlayer->time()) : 0; }

std::int64_t EditorVideoPlayer::VideoLength() { return _videoPlayer ? Milliseconds(_videoPlayer->length()) : 0; }

void EditorVideoPlayer::SetActive(bool active) {
    if (_videoPlayer) _videoPlayer->gameObject()->SetActive(active);
}

void EditorVideoPlayer::CheckTrackSynchronization() {
    if (!_audioPlayerProvided || !_audioPlayer || !_videoPlayer) return;
    // Read once, so the comparison and the correction use the same time. With the picture at 10.0
    // s and the sound at 10.25 s, the drift of 0.25 is over the limit and the sound moves back to
    // 10.0.
    const double videoTime = _videoPlayer->time();
    // The difference of the two times, then single precision: a drift of whole milliseconds reads
    // as itself (0.1 s is 0.1f), where subtracting two rounded floats could make 0.1 s read larger.
    if (static_cast<float>(std::abs(videoTime - _audioPlayer->time())) > MAX_TRACK_DRIFT) {
        _audioPlayer->SetTime(videoTime);
    }
}

}  // namespace corvalin
