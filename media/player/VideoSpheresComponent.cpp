/*
 * Makes the presenter on demand and switches the theatre object, doing nothing when that object is
 * gone.
 */
#include "media/player/VideoSpheresComponent.h"

namespace corvalin {

std::shared_ptr<VideoSpheres> VideoSpheresComponent::Presenter() {
    // Nothing is cached while an eye is missing, so a later call tries again.
    if (!_presenter && _leftEye && _rightEye) {
        _presenter = std::make_shared<VideoSpheres>(this, _leftEye.get(), _rightEye.get(), 1.0f);
    }
    return _presenter;
}

void VideoSpheresComponent::SetActiveCinema(bool active) {
    if (engine::GameObject* theatre = _cinemaTheatre.get()) theatre->SetActive(active);
}

void VideoSpheresComponent::ToggleCinema() {
    if (engine::GameObject* theatre = _cinemaTheatre.get()) theatre->SetActive(!theatre->activeSelf());
}

}  // namespace corvalin
