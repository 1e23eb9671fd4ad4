// What the main scene offers start-up once its start-up component has reported itself: its
// presenters (text input, input, dwell click, projection spheres), the window root and the bottom
// buttons, and the last steps of start-up that act on the scene. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"

namespace corvalin {

class AppInput;
class Autoclick;
class BottomButtons;
class IControllerView;
class TextInput;
class VideoSpheres;

class IInitializationMainView {
public:
    virtual ~IInitializationMainView() = default;

    // World position of the main scene's camera.
    virtual engine::Vector3 CameraPosition() const = 0;
    // The scene object under which all windows live.
    virtual engine::Transform* NavigationRoot() const = 0;
    // The input presenter and the dwell-click presenter; null when the scene has none.
    virtual std::shared_ptr<corvalin::AppInput> AppInput() const { return nullptr; }
    virtual corvalin::Autoclick* Autoclick() const { return nullptr; }
    // The projection spheres' presenter; null when the scene has none.
    virtual std::shared_ptr<corvalin::VideoSpheres> VideoSpheres() const { return nullptr; }
    // The text input panel's presenter, owned by the panel (null when the scene has none).
    virtual corvalin::TextInput* TextInput() const { return nullptr; }
    // The main scene's bottom-button assets and template (null when the scene has none).
    virtual corvalin::BottomButtons* BottomButtons() const = 0;
    // Shows the offline warning when asked to; does nothing otherwise.
    virtual void NetworkingWarning(bool showWarning) = 0;
    // Starts the input passes over the gaze and, when given, the controller (null: the gaze alone).
    virtual void StartInputInteraction(IControllerView*) {}
    // Activates the recenter component's object.
    virtual void EnableRecenter() = 0;
};

}  // namespace corvalin
