/*
 * Connects the panel's controls and the current playback in both directions. Opening a video
 * clears the title, time and bar; the start fills in the title and length, binds the controls to
 * the new playback and subscribes to its events, which then drive what is shown. Control listeners
 * are replaced at each start but playback listeners are added, so the playback's events must be
 * cleared between starts or each one would be handled twice.
 */
#include "media/player/PlaybackButtonsComponent.h"

#include "core/util/NumericExtension.h"
#include "engine/kernel/GameObject.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/IVideoPlayerSession.h"
#include "sources/items/VideoItemDescription.h"

namespace corvalin {

PlaybackButtonsComponent::PlaybackButtonsComponent(const SceneValues& values)
    : _playButton(values.playButton),
      _pauseButton(values.pauseButton),
      _seekBar(values.seekBar),
      _durationText(values.durationText),
      _currentTimeText(values.currentTimeText),
      _titleText(values.titleText) {}

// A copy takes the scene references but no playback; it gets one at its own OnVideoStarted.
PlaybackButtonsComponent::PlaybackButtonsComponent(const PlaybackButtonsComponent& other)
    : InjectedBehaviour(other),
      _playButton(other._playButton),
      _pauseButton(other._pauseButton),
      _seekBar(other._seekBar),
      _durationText(other._durationText),
      _currentTimeText(other._currentTimeText),
      _titleText(other._titleText) {}

void PlaybackButtonsComponent::OnBeforeRequestStream() {
    if (_titleText) _titleText->SetText("");
    // A length of zero makes the bar read empty, so nothing of the previous video's position stays
    // on the panel.
    OnPositionChanged(0, 0);
}

void PlaybackButtonsComponent::OnVideoStarted(IVideoPlayer& player) {
    _playback = player.Playback();
    std::shared_ptr<IVideoPlayerSession> session = player.Session();
    // Without a session or an item the title is empty and the length zero, and the controls are
    // still bound.
    const std::shared_ptr<VideoItemDescription> item = session ? session->CurrentDescription() : nullptr;
    if (_titleText) _titleText->SetText(item ? item->title : "");
    if (_durationText) _durationText->SetText(NumericExtension::ToTimeFormat(item ? item->duration : std::int64_t{0}));
    if (!_playback) return;
    // The control listeners share ownership of the playback and keep it alive until they are
    // replaced; the playback's listeners hold only a reference to this component and test it at
    // each event.
    std::shared_ptr<IVideoPlayback> playback = _playback;
    if (_playButton) {
        _playButton->OnButtonClick.RemoveAllListeners();
        _playButton->OnButtonClick.AddListener([playback] { playback->ResumeVideo(); });
    }
    if (_pauseButton) {
        _pauseButton->OnButtonClick.RemoveAllListeners();
        _pauseButton->OnButtonClick.AddListener([playback] { playback->PauseVideo(); });
    }
    if (_seekBar) {
        _seekBar->OnScrollEvent.RemoveAllListeners();
        _seekBar->OnScrollEvent.AddListener([playback](float value) {
            // Multiplied as double to keep long lengths exact, then cut to whole milliseconds:
            // 0.25 of 10001 is 2500.25 and seeks to 2500.
            playback->Seek(static_cast<std::int64_t>(static_cast<double>(playback->VideoLength()) * value));
        });
    }
    engine::Ref<PlaybackButtonsComponent> self(this);
    playback->AddOnResume([self] {
        if (self) self->ShowPlaying(true);
    });
    playback->AddOnPause([self] {
        if (self) self->ShowPlaying(false);
    });
    playback->AddOnPositionChanged([self](std::int64_t position, std::int64_t length) {
        if (self) self->OnPositionChanged(position, length);
    });
}

void PlaybackButtonsComponent::ShowPlaying(bool playing) {
    if (_pauseButton) _pauseButton->gameObject()->SetActive(playing);
    if (_playButton) _playButton->gameObject()->SetActive(!playing);
}

void PlaybackButtonsComponent::OnPositionChanged(std::int64_t position, std::int64_t length) {
    if (_currentTimeText) _currentTimeText->SetText(NumericExtension::ToTimeFormat(position));
    // Before a length is known the bar reads empty (a share of nothing is no number).
    if (_seekBar) {
        // Position 30000 of 120000 gives 0.25; dividing the integers directly would give 0 until
        // the end.
        _seekBar->SetValue(length > 0 ? static_cast<float>(static_cast<double>(position) / static_cast<double>(length))
                                      : 0.0f);
    }
}

void PlaybackButtonsComponent::OnApplicationPause(bool paused) {
    // Only the pause is acted on: coming back to the application does not resume the video.
    if (paused && _playback) _playback->PauseVideo();
}

void PlaybackButtonsComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_playButton);
    map.Remap(_pauseButton);
    map.Remap(_seekBar);
    map.Remap(_durationText);
    map.Remap(_currentTimeText);
    map.Remap(_titleText);
}

}  // namespace corvalin
