// The main scene's input component: makes the input presenter on first use and, once interaction
// has started, drives one input pass per frame from the gaze or the controller. Main thread only.
#pragma once

#include <memory>

#include "core/di/InjectedBehaviour.h"
#include "ui/input/AppInput.h"
#include "ui/input/IAutoclickView.h"
#include "ui/input/IControllerView.h"

namespace corvalin {

class IAppInputView {
public:
    virtual ~IAppInputView() = default;
    virtual std::shared_ptr<AppInput> Presenter() = 0;
    virtual void StartInteraction(IAutoclickView* autoclickView, IControllerView* controllerView) = 0;
};

class AppInputComponent : public InjectedBehaviour, public IAppInputView {
public:
    AppInputComponent() = default;
    AppInputComponent(const AppInputComponent& other) : InjectedBehaviour(other), IAppInputView(other) {}

    std::shared_ptr<AppInput> Presenter() override;
    // Stores both views and starts them (controller first); input passes run from then on. A missing
    // controller view means the gaze alone.
    void StartInteraction(IAutoclickView* autoclickView, IControllerView* controllerView) override;

    void Update() override;

private:
    IAutoclickView* _autoclickView = nullptr;
    IControllerView* _controllerView = nullptr;
    std::shared_ptr<AppInput> _presenter;
};

}  // namespace corvalin
