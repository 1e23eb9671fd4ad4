// The player's status label: shows the texts of ShowStatusLabelEvent (loading, buffering, errors)
// and hides on HideStatusLabelEvent and when the player window closes. Once a frame it asks the
// streaming component whether it buffers and posts the "buffering" text or the hide only when that
// changes. Both scene references are set up with the scene. Main thread only.
#pragma once

#include "core/events/HideStatusLabelEvent.h"
#include "core/events/IEventHandler.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "core/events/VideoPlayerClosed.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "media/player/ExoVideoPlayerComponent.h"

namespace corvalin {

class ExoPlayerBridgeObserver : public engine::Component,
                                public IEventHandler<VideoPlayerClosed>,
                                public IEventHandler<ShowStatusLabelEvent>,
                                public IEventHandler<HideStatusLabelEvent> {
public:
    ExoPlayerBridgeObserver(ExoVideoPlayerComponent* streaming, engine::ui::Text* label)
        : _streaming(streaming), _label(label) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_streaming);
        map.Remap(_label);
    }

    void OnEvent(VideoPlayerClosed) override { Hide(); }
    void OnEvent(ShowStatusLabelEvent message) override;
    void OnEvent(HideStatusLabelEvent) override { Hide(); }

private:
    void Hide();

    engine::Ref<ExoVideoPlayerComponent> _streaming;
    engine::Ref<engine::ui::Text> _label;
    bool _lastFrameBuffering = false;
};

}  // namespace corvalin
