// The pointing controller (a Daydream-style remote): orientation, touchpad, click, app and home
// buttons, connection. Main thread only.
//
// The host posts the controller's state between frames; the frame's input phase latches it, so
// "went down / came up this frame" read the same for the whole frame and exactly one frame long.
// Orientation is reported in the VR runtime's recentered space. While disconnected every button and
// the touchpad read as released. Runtime::Reset disconnects it and clears everything.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ControllerButton { Click, App, Home };

class Controller {
public:
    // Host side.
    static void SetConnected(bool connected);
    static void SetOrientation(Quaternion rotation);
    // Touchpad position 0..1 on each axis, (0, 0) top left.
    static void PostTouch(bool touching, Vector2 position = {0.5f, 0.5f});
    static void PostButton(ControllerButton button, bool down);

    // Frame side.
    static bool isConnected();
    static Quaternion orientation();
    static bool isTouching();
    static bool touchDown();
    static bool touchUp();
    static Vector2 touchPos();
    static bool GetButton(ControllerButton button);
    static bool GetButtonDown(ControllerButton button);
    static bool GetButtonUp(ControllerButton button);

    static bool clickButton() { return GetButton(ControllerButton::Click); }
    static bool clickButtonDown() { return GetButtonDown(ControllerButton::Click); }
    static bool clickButtonUp() { return GetButtonUp(ControllerButton::Click); }
    static bool appButton() { return GetButton(ControllerButton::App); }
    static bool appButtonDown() { return GetButtonDown(ControllerButton::App); }
    static bool appButtonUp() { return GetButtonUp(ControllerButton::App); }
    static bool homeButton() { return GetButton(ControllerButton::Home); }
    static bool homeButtonDown() { return GetButtonDown(ControllerButton::Home); }
    static bool homeButtonUp() { return GetButtonUp(ControllerButton::Home); }

private:
    static void Install();
    static void Latch();
};

}  // namespace engine
