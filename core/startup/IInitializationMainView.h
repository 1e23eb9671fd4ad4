// What the main scene offers start-up once its start-up component has reported itself. The slots of
// the main scene's presenters (text input, input, dwell click, projection spheres) join with their
// services. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"

namespace corvalin {

class BottomButtons;

class IInitializationMainView {
public:
    virtual ~IInitializationMainView() = default;

    // World position of the main scene's camera.
    virtual engine::Vector3 CameraPosition() const = 0;
    // The scene object under which all windows live.
    virtual engine::Transform* NavigationRoot() const = 0;
    // The main scene's bottom-button assets and template (null when the scene has none).
    virtual corvalin::BottomButtons* BottomButtons() const = 0;
    // Shows the offline warning when asked to; does nothing otherwise.
    virtual void NetworkingWarning(bool showWarning) = 0;
    // Activates the recenter component's object.
    virtual void EnableRecenter() = 0;
};

}  // namespace corvalin
