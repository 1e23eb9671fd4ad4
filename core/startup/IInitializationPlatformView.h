// What the platform scene offers start-up: the eye cameras and the camera rig, the skybox list, the
// controller and the localisation component. Main thread only.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace corvalin {

class IControllerView;
class LocalisationProvider;
class StandartSkyboxList;

class IInitializationPlatformView {
public:
    virtual ~IInitializationPlatformView() = default;

    virtual engine::Camera* LeftEyeCamera() const = 0;
    virtual engine::Camera* RightEyeCamera() const = 0;

    // Sets the world position of the platform scene's camera rig.
    virtual void MoveCameraTo(engine::Vector3 position) = 0;
    // The skybox list asset (null: no skyboxes).
    virtual std::shared_ptr<const corvalin::StandartSkyboxList> StandartSkyboxList() const = 0;
    // The pointing controller's view (null: the gaze alone).
    virtual IControllerView* ControllerComponent() const { return nullptr; }
    // The scene's localisation component (null: the texts stay as they are).
    virtual corvalin::LocalisationProvider* LocalisationProvider() const { return nullptr; }
};

}  // namespace corvalin
