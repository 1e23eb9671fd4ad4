// Keys, the screen touch and the device orientation, as data fed into each frame. Main thread only.
//
// The host (or a test) posts what happens between frames; the frame's input phase latches it once,
// and every query then reads the same for the whole frame. The Android back key arrives as Escape;
// the viewer's button is a tap on the screen, read as "mouse button 0 came up this frame".
// Runtime::Reset clears everything.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Backspace, Space, Tab, UpArrow, DownArrow, LeftArrow, RightArrow, Menu };

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class Input {
public:
    // Host side.
    static void PostKey(KeyCode key, bool down);
    // Button 0 is the primary touch; position in screen pixels.
    static void PostMouseButton(int button, bool down, Vector2 position = Vector2::zero());
    // A touch down and up before the next frame (the viewer's button).
    static void Tap(Vector2 position = Vector2::zero());
    // The Android back key pressed and released before the next frame.
    static void PressBack();
    static void SetDeviceOrientation(DeviceOrientation orientation);

    // Frame side: as latched at the start of the current frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // 1 while the screen is touched and in the frame the touch ends, else 0.
    static int touchCount();
    static DeviceOrientation deviceOrientation();

private:
    static void Install();
    static void Latch();
};

}  // namespace engine
