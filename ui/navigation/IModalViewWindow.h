// A modal window held by another window, which decides what its TryCloseModalWindows does with it.
// Main thread only.
#pragma once

namespace engine {
class GameObject;
}

namespace corvalin {

class IModalViewWindow {
public:
    virtual ~IModalViewWindow() = default;
    // The modal's own scene object: active exactly while the modal is open.
    virtual engine::GameObject* SceneObject() = 0;
    virtual void Close() = 0;
};

}  // namespace corvalin
