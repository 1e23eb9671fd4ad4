/*
 * Buffers what the host posts about the controller and hands it to the frame in one step. Posting
 * methods write only the posted values and the button latches, after making sure the input module
 * is installed; Latch copies them to the values the getters read. Until the first latch the
 * getters give the defaults: disconnected, identity orientation, touch at the centre.
 */
#include "engine/vr/Controller.h"
#include "engine/kernel/InputModule.h"

#include "engine/input/ButtonLatch.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/vr/VR.h"

namespace engine {

namespace {

// Sizes the latch array that ControllerButton values index directly (Click 0, App 1, Home 2), so a
// new button must raise it too.
constexpr int ButtonCount = 3;

struct ControllerState {
    bool postedConnected = false;
    bool connected = false;
    Quaternion postedOrientation = Quaternion::identity();
    Quaternion orientation = Quaternion::identity();
    ButtonLatch touch;
    Vector2 postedTouchPos{0.5f, 0.5f};
    Vector2 touchPos{0.5f, 0.5f};
    ButtonLatch buttons[ButtonCount];
    bool installed = false;
};

ControllerState& controllerState() {
    static ControllerState state;
    return state;
}

const ButtonLatch& Button(ControllerButton button) { return controllerState().buttons[static_cast<int>(button)]; }

}  // namespace

void Controller::Install() { InstallInputModule(controllerState(), Latch); }

// The connection is copied first, so a disconnect posted since the last frame already releases the
// buttons in this one. Orientation and touch position are not reset and keep their last posted
// values.
void Controller::Latch() {
    ControllerState& s = controllerState();
    s.connected = s.postedConnected;
    s.orientation = s.postedOrientation;
    s.touchPos = s.postedTouchPos;
    s.touch.Latch();
    for (auto& button : s.buttons) button.Latch();
    if (!s.connected) {
        // A controller that went away releases everything (no "came up" for a vanished press).
        s.touch.Reset();
        for (auto& button : s.buttons) button.Reset();
    }
}

void Controller::SetConnected(bool connected) {
    Install();
    controllerState().postedConnected = connected;
}

void Controller::SetOrientation(Quaternion rotation) {
    Install();
    controllerState().postedOrientation = rotation.normalized();
}

void Controller::PostTouch(bool touching, Vector2 position) {
    Install();
    controllerState().touch.Post(touching);
    // Stored for a release as well: posting one without a position moves the touch point to the
    // centre.
    controllerState().postedTouchPos = position;
}

void Controller::PostButton(ControllerButton button, bool down) {
    Install();
    controllerState().buttons[static_cast<int>(button)].Post(down);
}

bool Controller::isConnected() { return controllerState().connected; }
// Recentering is applied on reading and the stored value stays raw, so a Recenter in mid-frame
// shows here at once.
Quaternion Controller::orientation() { return VR::Recentered(controllerState().orientation); }
bool Controller::isTouching() { return controllerState().touch.held(); }
bool Controller::touchDown() { return controllerState().touch.down(); }
bool Controller::touchUp() { return controllerState().touch.up(); }
Vector2 Controller::touchPos() { return controllerState().touchPos; }
bool Controller::GetButton(ControllerButton button) { return Button(button).held(); }
bool Controller::GetButtonDown(ControllerButton button) { return Button(button).down(); }
bool Controller::GetButtonUp(ControllerButton button) { return Button(button).up(); }

}  // namespace engine
