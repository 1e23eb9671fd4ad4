// What the platform scene offers start-up. The service links of start-up read its slots; the slots
// of the controller and localisation join with the services that use them.
// Main thread only.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace corvalin {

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
};

}  // namespace corvalin
