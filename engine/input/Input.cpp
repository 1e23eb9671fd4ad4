/*
 * Keeps one shared state that the post functions write and the queries read. Posted values wait in
 * the button latches and the posted fields until Latch makes them current, so a post in mid-frame
 * changes no answer. Each post calls Install first, which hands the state and Latch to the input
 * module; queries install nothing and read the defaults until something is latched.
 */
#include "engine/input/Input.h"
#include "engine/kernel/InputModule.h"

#include <map>

#include "engine/input/ButtonLatch.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {

namespace {

constexpr int MouseButtons = 3;

struct InputState {
    std::map<KeyCode, ButtonLatch> keys;
    ButtonLatch mouse[MouseButtons];
    Vector2 postedPosition;
    Vector2 position;
    DeviceOrientation postedOrientation = DeviceOrientation::Unknown;
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    bool installed = false;
};

InputState& inputState() {
    static InputState state;
    return state;
}

// A key gets its entry on its first post, so one never posted gives null and its queries answer
// false. Asking adds no entry.
const ButtonLatch* Key(KeyCode key) {
    auto it = inputState().keys.find(key);
    return it == inputState().keys.end() ? nullptr : &it->second;
}

const ButtonLatch* Mouse(int button) { return button >= 0 && button < MouseButtons ? &inputState().mouse[button] : nullptr; }

}  // namespace

void Input::Install() { InstallInputModule(inputState(), Latch); }

void Input::Latch() {
    InputState& s = inputState();
    for (auto& [key, latch] : s.keys) latch.Latch();
    for (auto& latch : s.mouse) latch.Latch();
    // Only the last position posted before the frame survives, whichever button it came with.
    s.position = s.postedPosition;
    s.orientation = s.postedOrientation;
}

void Input::PostKey(KeyCode key, bool down) {
    Install();
    inputState().keys[key].Post(down);
}

void Input::PostMouseButton(int button, bool down, Vector2 position) {
    Install();
    if (button < 0 || button >= MouseButtons) return;
    inputState().mouse[button].Post(down);
    inputState().postedPosition = position;
}

void Input::Tap(Vector2 position) {
    PostMouseButton(0, true, position);
    PostMouseButton(0, false, position);
}

void Input::PressBack() {
    PostKey(KeyCode::Escape, true);
    PostKey(KeyCode::Escape, false);
}

void Input::SetDeviceOrientation(DeviceOrientation orientation) {
    Install();
    inputState().postedOrientation = orientation;
}

bool Input::GetKey(KeyCode key) { return Key(key) && Key(key)->held(); }
bool Input::GetKeyDown(KeyCode key) { return Key(key) && Key(key)->down(); }
bool Input::GetKeyUp(KeyCode key) { return Key(key) && Key(key)->up(); }
bool Input::GetMouseButton(int button) { return Mouse(button) && Mouse(button)->held(); }
bool Input::GetMouseButtonDown(int button) { return Mouse(button) && Mouse(button)->down(); }
bool Input::GetMouseButtonUp(int button) { return Mouse(button) && Mouse(button)->up(); }
Vector2 Input::mousePosition() { return inputState().position; }
// After a Tap, held() is already false when the frame reads it, but up() is true, so the count is
// 1 for that frame and 0 in the next.
int Input::touchCount() { return inputState().mouse[0].held() || inputState().mouse[0].up() ? 1 : 0; }
DeviceOrientation Input::deviceOrientation() { return inputState().orientation; }

}  // namespace engine
