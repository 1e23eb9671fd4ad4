/*
 * Points the zoom buttons at the started player's projection.
 */
#include "media/player/ZoomButtonsComponent.h"

#include "media/player/IVideoPlayer.h"
#include "media/player/PanelButtonBinding.h"
#include "media/player/VideoSpheres.h"

namespace corvalin {

void ZoomButtonsComponent::OnVideoStarted(IVideoPlayer& player) {
    std::shared_ptr<VideoSpheres> spheres = player.VideoSpheres();
    if (!spheres) return;
    // The handlers share ownership of the projection, so it stays alive while they are bound.
    panel::Rebind(_zoomInButton, [spheres] { spheres->ZoomIn(); });
    panel::Rebind(_zoomOutButton, [spheres] { spheres->ZoomOut(); });
}

}  // namespace corvalin
