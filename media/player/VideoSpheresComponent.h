// The video environment: the two eye screens and the cinema theatre, switched on by the navigator
// with the player window. Its presenter (VideoSpheres over this view and the two eyes, zoom 1) is
// made on first use and lives as long as the component. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "media/player/EyeSphereComponent.h"
#include "media/player/IEyeSpheresView.h"
#include "media/player/VideoSpheres.h"
#include "ui/navigation/IEnvironment.h"

namespace corvalin {

class VideoSpheresComponent : public engine::Component, public IEnvironment, public IEyeSpheresView {
public:
    VideoSpheresComponent() = default;
    // Scene data: the eyes and the theatre.
    VideoSpheresComponent(EyeSphereComponent* leftEye, EyeSphereComponent* rightEye, engine::GameObject* cinemaTheatre)
        : _leftEye(leftEye), _rightEye(rightEye), _cinemaTheatre(cinemaTheatre) {}
    VideoSpheresComponent(const VideoSpheresComponent&) = delete;

    corvalin::EnvironmentType EnvironmentType() const override { return EnvironmentType::VideoEnvironment; }

    // Null while the scene has not given both eyes.
    std::shared_ptr<VideoSpheres> Presenter();

    void SetActiveCinema(bool active) override;
    void ToggleCinema() override;

    EyeSphereComponent* LeftEye() const { return _leftEye.get(); }
    EyeSphereComponent* RightEye() const { return _rightEye.get(); }
    engine::GameObject* CinemaTheatre() const { return _cinemaTheatre.get(); }

private:
    engine::Ref<EyeSphereComponent> _leftEye;
    engine::Ref<EyeSphereComponent> _rightEye;
    engine::Ref<engine::GameObject> _cinemaTheatre;
    std::shared_ptr<VideoSpheres> _presenter;
};

}  // namespace corvalin
