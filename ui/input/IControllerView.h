// The pointing controller's view as the input component sees it: its ray source, its visibility and
// the presenter whose state origin tells whether a controller is in use. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/input/InputOrigins.h"

namespace corvalin {

// What the input component reads of the controller presenter.
class IControllerPresenter {
public:
    virtual ~IControllerPresenter() = default;
    virtual IControllerStateOrigin* StateOrigin() = 0;
};

class IControllerView {
public:
    virtual ~IControllerView() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual engine::Transform* RaySource() = 0;
    // Made on first access; making it registers the controller's origins with the input presenter.
    virtual IControllerPresenter* Presenter() = 0;
    virtual void StartInteraction() = 0;
    virtual void SetPointerPosition(const engine::Vector3& pointPosition, bool active) = 0;
    virtual void SetPointerOutside() = 0;
};

}  // namespace corvalin
