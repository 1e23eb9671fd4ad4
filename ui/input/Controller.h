// The pointing controller's presenter: makes and registers the controller's input origin (and the
// platform's extra origin), and moves the pointer dot to the frame's hit. Main thread only.
#pragma once

#include <memory>

#include "core/config/IConfiguration.h"
#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "ui/input/AppInput.h"
#include "ui/input/IControllerView.h"

namespace corvalin {

class Controller : public Injected, public IHitObserver, public IControllerPresenter {
public:
    // Registers the controller origin, itself as hit observer, and the platform's origin when the
    // configuration has one.
    explicit Controller(IControllerView* view);
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    IControllerStateOrigin* StateOrigin() override { return _stateOrigin.get(); }

    void ObserveChangeTarget(IAutoClickTarget*) override {}
    void ObserveSimpleHit(const engine::Vector3& point) override { _view->SetPointerPosition(point, true); }
    void ObservePointHit(const engine::Vector3& point, IPointClickTarget*) override {
        _view->SetPointerPosition(point, true);
    }
    void ObserveInactiveHit(const engine::Vector3& point, float) override { _view->SetPointerPosition(point, false); }
    void ObserveNoHit() override { _view->SetPointerOutside(); }

protected:
    // The controller origin of this platform.
    virtual std::shared_ptr<IControllerOrigin> CreateControllerOrigin();

private:
    Inject<AppInput> _appInput{this};
    Inject<IConfiguration> _configuration{this};
    std::shared_ptr<IControllerOrigin> _stateOrigin;
    std::shared_ptr<IOrigin> _platformOrigin;
    IControllerView* _view;
};

}  // namespace corvalin
