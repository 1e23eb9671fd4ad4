/*
 * Opens the quality window for the video started last. The click is bound while the component is
 * enabled, whatever is playing; a start only replaces the session that the click then reads.
 */
#include "media/player/QualityButtonComponent.h"

#include "media/player/IVideoPlayer.h"
#include "media/player/PanelButtonBinding.h"
#include "media/player/VideoPlayerComponent.h"

namespace corvalin {

QualityButtonComponent::QualityButtonComponent(VRButton* qualityButton, VideoPlayerComponent* window)
    : _qualityButton(qualityButton), _window(window) {}

QualityButtonComponent::QualityButtonComponent(const QualityButtonComponent& other)
    : Component(other), _qualityButton(other._qualityButton), _window(other._window) {}

void QualityButtonComponent::OnEnable() {
    engine::Ref<QualityButtonComponent> self(this);
    if (_qualityButton) {
        _qualityButton->OnButtonClick.AddListener([self] {
            if (self) self->OpenWindow();
        });
    }
}

// Undoes the binding made in OnEnable; otherwise enabling again would add a second listener and
// one click would open the window twice.
void QualityButtonComponent::OnDisable() { panel::Unbind(_qualityButton); }

void QualityButtonComponent::OnVideoStarted(IVideoPlayer& player) { _session = player.Session(); }

void QualityButtonComponent::OpenWindow() {
    // Before the first start there is no session, and a click does nothing.
    if (_session && _window) _window->OpenModalQualityWindow(_session);
}

void QualityButtonComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_qualityButton);
    map.Remap(_window);
}

}  // namespace corvalin
