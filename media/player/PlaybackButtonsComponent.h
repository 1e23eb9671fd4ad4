// The panel's playback controls: play and pause (one shown at a time, following the playback's
// resume and pause), the seek bar (a release seeks to that share of the length, whole
// milliseconds), the current time and length texts and the title. Bound to the playback at each
// start; the playback's events are cleared by the player at close, which ends the subscriptions.
// Pauses the playback when the system pauses the application. Scene component, main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "media/player/IVideoPlayback.h"
#include "media/player/IVideoPlayerButton.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRProgressBar.h"

namespace corvalin {

class PlaybackButtonsComponent : public InjectedBehaviour, public IVideoPlayerButton {
public:
    struct SceneValues {
        VRButton* playButton = nullptr;
        VRButton* pauseButton = nullptr;
        VRProgressBar* seekBar = nullptr;
        engine::ui::Text* durationText = nullptr;
        engine::ui::Text* currentTimeText = nullptr;
        engine::ui::Text* titleText = nullptr;
    };

    PlaybackButtonsComponent() = default;
    explicit PlaybackButtonsComponent(const SceneValues& values);
    PlaybackButtonsComponent(const PlaybackButtonsComponent& other);

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::All; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override {}
    void OnBeforeRequestStream() override;

    void OnApplicationPause(bool paused) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnPositionChanged(std::int64_t position, std::int64_t length);
    void ShowPlaying(bool playing);

    engine::Ref<VRButton> _playButton;
    engine::Ref<VRButton> _pauseButton;
    engine::Ref<VRProgressBar> _seekBar;
    engine::Ref<engine::ui::Text> _durationText;
    engine::Ref<engine::ui::Text> _currentTimeText;
    engine::Ref<engine::ui::Text> _titleText;
    std::shared_ptr<IVideoPlayback> _playback;
};

}  // namespace corvalin
