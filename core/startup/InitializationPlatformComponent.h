// The platform scene's start-up component, the system's entry point: when the engine creates it
// (the platform scene opens) it makes the start-up presenter and starts it. It also offers start-up
// the platform scene's camera rig, the skybox list asset, the controller and the localisation
// component. Main thread only.
#pragma once

#include <memory>

#include "core/settings/StandartSkyboxList.h"
#include "core/startup/IInitializationPlatformView.h"
#include "core/startup/Initialization.h"
#include "core/startup/InitializationProgressComponent.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "ui/input/IControllerView.h"
#include "ui/l10n/LocalisationProvider.h"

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
    void SetControllerComponent(IControllerView* controller) {
        _controller = controller;
        auto* object = dynamic_cast<engine::Object*>(controller);
        _controllerLife = object ? object->Life() : nullptr;
    }
    void SetLocalisationProvider(corvalin::LocalisationProvider* provider) { _localisationProvider = provider; }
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
    IControllerView* ControllerComponent() const override {
        return (_controllerLife && !_controllerLife->alive) ? nullptr : _controller;
    }
    corvalin::LocalisationProvider* LocalisationProvider() const override { return _localisationProvider.get(); }

    // Starts the presenter: the one entry point of start-up.
    void Awake() override;

private:
    engine::Ref<engine::Camera> _leftEyeCamera;
    engine::Ref<engine::Camera> _rightEyeCamera;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<InitializationProgressComponent> _initializationProgressComponent;
    std::shared_ptr<const corvalin::StandartSkyboxList> _standartSkyboxList;
    IControllerView* _controller = nullptr;
    std::shared_ptr<engine::ObjectLife> _controllerLife;
    engine::Ref<corvalin::LocalisationProvider> _localisationProvider;
    Initialization::LinksFactory _links;
    std::shared_ptr<Initialization> _presenter;
};

}  // namespace corvalin
