// The platform scene's start-up component, the system's entry point: when the engine creates it
// (the platform scene opens) it makes the start-up presenter and starts it. It also offers start-up
// the platform scene's camera rig and the skybox list asset. Main thread only.
#pragma once

#include <memory>

#include "core/settings/StandartSkyboxList.h"
#include "core/startup/IInitializationPlatformView.h"
#include "core/startup/Initialization.h"
#include "core/startup/InitializationProgressComponent.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

class InitializationPlatformComponent : public engine::Component, public IInitializationPlatformView {
public:
    // Scene data.
    void SetCameraTransform(engine::Transform* rig) { _cameraTransform = rig; }
    void SetEyeCameras(engine::Camera* left, engine::Camera* right) {
        _leftEyeCamera = left;
        _rightEyeCamera = right;
    }
    void SetInitializationProgressComponent(InitializationProgressComponent* progress) {
        _initializationProgressComponent = progress;
    }
    void SetStandartSkyboxList(std::shared_ptr<const corvalin::StandartSkyboxList> list) {
        _standartSkyboxList = std::move(list);
    }
    // The service links start-up uses; without one, InitializationServiceLinks.
    void SetServiceLinks(Initialization::LinksFactory links) { _links = std::move(links); }

    // Made on first use, with the progress component's presenter.
    std::shared_ptr<Initialization> Presenter();

    engine::Camera* LeftEyeCamera() const override { return _leftEyeCamera.get(); }
    engine::Camera* RightEyeCamera() const override { return _rightEyeCamera.get(); }
    void MoveCameraTo(engine::Vector3 position) override;
    std::shared_ptr<const corvalin::StandartSkyboxList> StandartSkyboxList() const override {
        return _standartSkyboxList;
    }

    // Starts the presenter: the one entry point of start-up.
    void Awake() override;

private:
    engine::Ref<engine::Camera> _leftEyeCamera;
    engine::Ref<engine::Camera> _rightEyeCamera;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<InitializationProgressComponent> _initializationProgressComponent;
    std::shared_ptr<const corvalin::StandartSkyboxList> _standartSkyboxList;
    Initialization::LinksFactory _links;
    std::shared_ptr<Initialization> _presenter;
};

}  // namespace corvalin
