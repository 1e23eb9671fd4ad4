// Base of a scene component that shows and hides its own object. Nothing in the app derives from it
// yet; windows go through the navigator. Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

class WindowController : public engine::Component {
public:
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() { gameObject()->SetActive(false); }

protected:
    WindowController() = default;
    WindowController(const WindowController& other) = default;
};

}  // namespace corvalin
