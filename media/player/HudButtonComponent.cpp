/*
 * Connects the HUD button to the playing video's projection when playback starts and disconnects
 * it when playback ends.
 */
#include "media/player/HudButtonComponent.h"

#include "media/player/IVideoPlayer.h"
#include "media/player/PanelButtonBinding.h"
#include "media/player/VideoSpheres.h"

namespace corvalin {

void HudButtonComponent::OnVideoStarted(IVideoPlayer& player) {
    std::shared_ptr<VideoSpheres> spheres = player.VideoSpheres();
    // The captured shared pointer keeps the projection alive as long as the listener exists.
    if (spheres && _hudButton) _hudButton->OnButtonClick.AddListener([spheres] { spheres->ToggleHUD(); });
}

void HudButtonComponent::OnVideoEnded() { panel::Unbind(_hudButton); }

}  // namespace corvalin
