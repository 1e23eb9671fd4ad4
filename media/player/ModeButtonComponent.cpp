/*
 * Points the mode button at the spheres of the video that has just started, and takes that binding
 * away when another video is opened.
 */
#include "media/player/ModeButtonComponent.h"

#include "media/player/IVideoPlayer.h"
#include "media/player/PanelButtonBinding.h"
#include "media/player/VideoPlayerComponent.h"
#include "media/player/VideoSpheres.h"

namespace corvalin {

ModeButtonComponent::ModeButtonComponent(VRButton* modeButton, VideoPlayerComponent* window)
    : _modeButton(modeButton), _window(window) {}

ModeButtonComponent::ModeButtonComponent(const ModeButtonComponent& other)
    : Component(other), _modeButton(other._modeButton), _window(other._window) {}

// Until the next start, a click can no longer open the window on the previous video's spheres.
void ModeButtonComponent::OnBeforeRequestStream() { panel::Unbind(_modeButton); }

void ModeButtonComponent::OnVideoStarted(IVideoPlayer& player) {
    // The listener shares ownership of the spheres, so the raw pointer it hands to the window is
    // still valid at the click.
    std::shared_ptr<VideoSpheres> spheres = player.VideoSpheres();
    engine::Ref<VideoPlayerComponent> window = _window;
    panel::Rebind(_modeButton, [window, spheres] {
        if (window) window->OpenModalModeSettingsWindow(spheres.get());
    });
}

void ModeButtonComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_modeButton);
    map.Remap(_window);
}

}  // namespace corvalin
