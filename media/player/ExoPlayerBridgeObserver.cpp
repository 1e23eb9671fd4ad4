/*
 * Sends its buffering notices through the event pipe and not straight to the label, so they reach
 * OnEvent by the same path as texts posted elsewhere. It hears events only between OnEnable and
 * OnDisable, which must name the same three.
 */
#include "media/player/ExoPlayerBridgeObserver.h"

#include "core/events/EventPipe.h"
#include "engine/kernel/GameObject.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void ExoPlayerBridgeObserver::OnEnable() {
    EventPipe::Register<VideoPlayerClosed>(this);
    EventPipe::Register<ShowStatusLabelEvent>(this);
    EventPipe::Register<HideStatusLabelEvent>(this);
}

void ExoPlayerBridgeObserver::OnDisable() {
    EventPipe::Unregister<VideoPlayerClosed>(this);
    EventPipe::Unregister<ShowStatusLabelEvent>(this);
    EventPipe::Unregister<HideStatusLabelEvent>(this);
}

void ExoPlayerBridgeObserver::Update() {
    ExoVideoPlayerComponent* streaming = _streaming.get();
    if (!streaming) return;
    // This goes through the component's Bridge, so the poll can itself create the Java player.
    const bool buffering = streaming->IsBuffering();
    // Buffering read as no, yes, yes, no over four frames posts one text on the second and one
    // hide on the fourth.
    if (buffering && !_lastFrameBuffering) {
        _lastFrameBuffering = true;
        EventPipe::Post(ShowStatusLabelEvent{LocalisationProvider::GetResourceString("buffering")});
    } else if (!buffering && _lastFrameBuffering) {
        _lastFrameBuffering = false;
        EventPipe::Post(HideStatusLabelEvent{});
    }
}

void ExoPlayerBridgeObserver::OnEvent(ShowStatusLabelEvent message) {
    if (engine::ui::Text* label = _label.get()) {
        // The text is set before the label appears, so an earlier one never shows; Hide works in
        // the reverse order.
        label->SetText(message.Message);
        label->gameObject()->SetActive(true);
    }
}

void ExoPlayerBridgeObserver::Hide() {
    if (engine::ui::Text* label = _label.get()) {
        label->gameObject()->SetActive(false);
        label->SetText("");
    }
}

}  // namespace corvalin
